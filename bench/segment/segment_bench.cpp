// Tokenizing the target texts of the real corpus, with the plug-in's
// special-words file, with an empty list and without a list: the difference
// is the time spent on special words. Reported in UTF-16 code units per second.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/system.h"
#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"

namespace {

using namespace tivrel;
using segment::TQmLSpecialWordList;
using segment::TQmLWordList;

// The texts with the sum of their lengths in UTF-16 code units, kept so that the rate needs no
// counting in the timed part.
struct Corpus {
    std::vector<std::u16string> texts;
    std::size_t units = 0;
};

// The default applies only when the variable is unset; one set to an empty text gives an empty
// path.
std::u16string PathFromEnvironment(const char* aName, const char* aDefault) {
    const char* value = std::getenv(aName);
    return platform::FromUtf8(value != nullptr ? value : aDefault);
}

// Reads the corpus once, on the first call, and hands every benchmark the same texts. The file
// holds UTF-8 texts separated by NUL bytes.
const Corpus& TheCorpus() {
    static const Corpus corpus = [] {
        Corpus c;
        const auto bytes = platform::ReadFileBytes(PathFromEnvironment("TIVREL_SEGMENT_CORPUS", TIVREL_BENCH_CORPUS));
        // An empty file is refused like an unreadable one. The exception leaves the static
        // uninitialized, so a later call would try to read again.
        if (!bytes || bytes->empty()) throw std::runtime_error("no corpus: run tests/segment/make-corpus");
        // Only a view into the bytes read above; each text is converted to a string of its own
        // before they go.
        std::string_view rest = *bytes;
        while (!rest.empty()) {
            const std::size_t end = rest.find('\0');
            c.texts.push_back(platform::FromUtf8(rest.substr(0, end)));
            c.units += c.texts.back().size();
            // The bytes "ab", NUL, "c", NUL give two texts and 3 units: a closing NUL adds no
            // empty text, while two NULs in a row do. Without a closing NUL the rest of the file
            // is the last text.
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
        return c;
    }();
    return corpus;
}

const TQmLSpecialWordList& TheSpecialWords() {
    static const TQmLSpecialWordList list(PathFromEnvironment("TIVREL_SPECIAL_WORDS", TIVREL_BENCH_SPECIAL_WORDS));
    return list;
}

enum class Specials { File, Empty, None };

// One iteration is a pass over the whole corpus. The corpus and the special words are fetched
// before the loop, so reading their files is not timed.
void Tokenize(benchmark::State& state, Specials aSpecials, segment::TOptions aOptions) {
    const Corpus& corpus = TheCorpus();
    // Declared here because specials may point at it until the function ends.
    const TQmLSpecialWordList empty;
    const TQmLSpecialWordList* specials = aSpecials == Specials::File    ? &TheSpecialWords()
                                          : aSpecials == Specials::Empty ? &empty
                                                                         : nullptr;
    // Grows over all iterations and serves only to keep the tokenizing from being optimized away;
    // it is not reported.
    std::size_t tokens = 0;
    for (auto _ : state) {
        for (const std::u16string& text : corpus.texts) {
            const TQmLWordList list(text, aOptions, specials);
            tokens += list.Words().size();
        }
    }
    benchmark::DoNotOptimize(tokens);
    // The library multiplies the units of one pass by the iterations and divides by the time.
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(corpus.units), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["texts"] = static_cast<double>(corpus.texts.size());
    state.counters["entries"] = specials != nullptr ? specials->Count() : 0;
}

void BM_TokenizeWithSpecialWords(benchmark::State& state) { Tokenize(state, Specials::File, 0); }
void BM_TokenizeWithEmptyList(benchmark::State& state) { Tokenize(state, Specials::Empty, 0); }
void BM_TokenizeWithoutList(benchmark::State& state) { Tokenize(state, Specials::None, 0); }
void BM_TokenizeAllOptionsWithSpecialWords(benchmark::State& state) { Tokenize(state, Specials::File, 7); }

BENCHMARK(BM_TokenizeWithSpecialWords)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeWithEmptyList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeWithoutList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeAllOptionsWithSpecialWords)->Unit(benchmark::kMillisecond);

// Loading the special-words file, as the speller does before every check.
void BM_LoadSpecialWords(benchmark::State& state) {
    // Resolved once outside the loop, so only the list's construction and destruction are timed.
    const std::u16string path = PathFromEnvironment("TIVREL_SPECIAL_WORDS", TIVREL_BENCH_SPECIAL_WORDS);
    for (auto _ : state) {
        // Built anew each time instead of taken from TheSpecialWords, which would load only once.
        const TQmLSpecialWordList list(path);
        benchmark::DoNotOptimize(list.Count());
    }
}
BENCHMARK(BM_LoadSpecialWords)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
