// The check pass over a real job, beside its peer: a plain loop that asks
// the dictionary about every letter run of the targets through an answer
// cache of its own. "Warm" passes run with every answer already remembered
// (the speller's own per-word cost); "cold" ones start from a freshly opened
// dictionary (the questions included; the opening is not timed). The
// tokenizer alone over the same targets shows its share of a warm pass.
// The job is a TSV file named by TIVREL_BENCH_JOB (bench/speller/run-bench
// leaves one in build/bench/bench-speller/sr-corpus.tsv); the argument
// repeats it, /32 being about 1.1 M segments. The real dictionary beside the
// program.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/notifier.h"
#include "platform/system.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "speller/hunspell_hyphen_rule.h"
#include "speller/speller_spanish.h"
#include "tools/common/job_reader.h"

namespace tivrel {
namespace {

const std::vector<tools::JobSegment>* Job() {
    static const std::optional<std::vector<tools::JobSegment>> job = [] {
        const char* path = std::getenv("TIVREL_BENCH_JOB");
        std::string error;
        return path ? tools::ReadJobFile(platform::FromUtf8(path), error) : std::nullopt;
    }();
    return job ? &*job : nullptr;
}

// The speller with its dictionary open, as the check pass starts.
std::unique_ptr<TSpellerSpanish> OpenSpeller(THunspellLibrary& aLibrary) {
    auto speller = std::make_unique<TSpellerSpanish>(aLibrary);
    if (!speller->LoadDictionary()) return nullptr;
    speller->ReloadSpecialWords();
    return speller;
}

struct TPassCounts {
    long long words = 0;
    long long reported = 0;
};

TPassCounts CheckPass(TSpellerSpanish& aSpeller, const std::vector<tools::JobSegment>& aJob, int aRepeats) {
    TPassCounts counts;
    const auto ignore = [](const std::u16string&) {};
    for (int r = 0; r < aRepeats; ++r) {
        for (const tools::JobSegment& segment : aJob) {
            int total = 0;
            counts.reported += aSpeller.Check(segment.Source(), segment.Target(), kDefaultSpellerOptions, total, ignore);
            counts.words += total;
        }
    }
    return counts;
}

// The peer: every maximal run of letters is a word, asked once and then
// answered from a hash map keyed by its text.
class TLetterRunLoop {
public:
    explicit TLetterRunLoop(THunSpell& aDict) : FDict(aDict) {}

    TPassCounts Run(const std::vector<tools::JobSegment>& aJob, int aRepeats) {
        TPassCounts counts;
        for (int r = 0; r < aRepeats; ++r) {
            for (const tools::JobSegment& segment : aJob) {
                const std::u16string_view text = segment.Target();
                std::size_t i = 0;
                while (i < text.size()) {
                    if (!unicode::IsLetter(text[i])) {
                        ++i;
                        continue;
                    }
                    const std::size_t start = i;
                    while (i < text.size() && unicode::IsLetter(text[i])) ++i;
                    ++counts.words;
                    if (!Known(text.substr(start, i - start))) ++counts.reported;
                }
            }
        }
        return counts;
    }

private:
    struct TransparentHash {
        using is_transparent = void;
        std::size_t operator()(std::u16string_view s) const { return std::hash<std::u16string_view>{}(s); }
    };

    bool Known(std::u16string_view aWord) {
        if (const auto known = FAnswers.find(aWord); known != FAnswers.end()) return known->second;
        const bool correct = FDict.Check(aWord);
        FAnswers.emplace(std::u16string(aWord), correct);
        return correct;
    }

    THunSpell& FDict;
    std::unordered_map<std::u16string, bool, TransparentHash, std::equal_to<>> FAnswers;
};

// Per word checked; "words" are tokens when aUnit says so.
void SetCounters(benchmark::State& state, const TPassCounts& aCounts, const std::string& aUnit = "word") {
    const double words = static_cast<double>(aCounts.words);
    state.counters[aUnit + "s"] = words;
    state.counters["reported"] = static_cast<double>(aCounts.reported);
    state.counters["ns/" + aUnit] = benchmark::Counter(words * 1e-9, benchmark::Counter::kIsIterationInvariantRate |
                                                                         benchmark::Counter::kInvert);
    state.counters[aUnit + "s/s"] = benchmark::Counter(words, benchmark::Counter::kIsIterationInvariantRate);
}

bool HaveJob(benchmark::State& state) {
    if (Job()) return true;
    state.SkipWithError("set TIVREL_BENCH_JOB to a TSV job");
    return false;
}

void BM_CheckPassWarm(benchmark::State& state) {
    if (!HaveJob(state)) return;
    const int repeats = static_cast<int>(state.range(0));
    THunspellLibrary library;
    const auto speller = OpenSpeller(library);
    if (!speller) return state.SkipWithError("no dictionary beside the program");
    CheckPass(*speller, *Job(), 1);  // every answer remembered
    TPassCounts counts;
    for (auto _ : state) counts = CheckPass(*speller, *Job(), repeats);
    SetCounters(state, counts);
}

void BM_LetterRunsWarm(benchmark::State& state) {
    if (!HaveJob(state)) return;
    const int repeats = static_cast<int>(state.range(0));
    THunspellLibrary library;
    THunSpell dict(library, kSpellerLanguage, u"", u".");
    if (!dict.Load()) return state.SkipWithError("no dictionary beside the program");
    TLetterRunLoop loop(dict);
    loop.Run(*Job(), 1);
    TPassCounts counts;
    for (auto _ : state) counts = loop.Run(*Job(), repeats);
    SetCounters(state, counts);
}

// The tokenizer's share of a warm pass: the same targets only tokenized, with
// the speller's options and special words.
void BM_TokenizeJob(benchmark::State& state) {
    if (!HaveJob(state)) return;
    const int repeats = static_cast<int>(state.range(0));
    THunspellLibrary library;
    const segment::TQmLSpecialWordList specials(TSpellerSpanish(library).SpecialWordsFile());
    segment::TQmLWordList list(u"", segment::opCleanAllRTFEscapedChars, nullptr);
    TPassCounts counts;
    for (auto _ : state) {
        counts = {};
        for (int r = 0; r < repeats; ++r) {
            for (const tools::JobSegment& segment : *Job()) {
                list.FromSegment(segment.Target(), segment::opCleanAllRTFEscapedChars, &specials);
                counts.words += static_cast<long long>(list.Words().size());
            }
        }
    }
    SetCounters(state, counts, "token");
}

void BM_CheckPassCold(benchmark::State& state) {
    if (!HaveJob(state)) return;
    THunspellLibrary library;
    TPassCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        auto speller = OpenSpeller(library);
        if (!speller) return state.SkipWithError("no dictionary beside the program");
        state.ResumeTiming();
        counts = CheckPass(*speller, *Job(), 1);
        state.PauseTiming();
        speller.reset();
        state.ResumeTiming();
    }
    SetCounters(state, counts);
}

void BM_LetterRunsCold(benchmark::State& state) {
    if (!HaveJob(state)) return;
    THunspellLibrary library;
    TPassCounts counts;
    for (auto _ : state) {
        state.PauseTiming();
        auto dict = std::make_unique<THunSpell>(library, kSpellerLanguage, u"", u".");
        if (!dict->Load()) return state.SkipWithError("no dictionary beside the program");
        auto loop = std::make_unique<TLetterRunLoop>(*dict);
        state.ResumeTiming();
        counts = loop->Run(*Job(), 1);
        state.PauseTiming();
        loop.reset();
        dict.reset();
        state.ResumeTiming();
    }
    SetCounters(state, counts);
}

// What a dictionary's opening adds to find its hyphen rule in its files
// (read from the page cache, as just after Hunspell has read them).
void BM_HyphenRuleOf(benchmark::State& state) {
    THunspellLibrary library;
    const THunSpell dict(library, kSpellerLanguage, u"", u".");
    const std::optional<std::string> aff = platform::ReadFileBytes(dict.ActualAffFileName());
    const std::optional<std::string> dic = platform::ReadFileBytes(dict.ActualDicFileName());
    if (!aff || !dic) return state.SkipWithError("no dictionary beside the program");
    bool found = false;
    for (auto _ : state) {
        const auto again = platform::ReadFileBytes(dict.ActualDicFileName());
        found = THunHyphenRule::Of(*aff, again ? *again : *dic).has_value();
    }
    state.counters["rule"] = found ? 1 : 0;
}

BENCHMARK(BM_CheckPassWarm)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LetterRunsWarm)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TokenizeJob)->Arg(1)->Arg(32)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CheckPassCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LetterRunsCold)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_HyphenRuleOf)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tivrel

BENCHMARK_MAIN();
