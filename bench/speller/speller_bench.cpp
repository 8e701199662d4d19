// The check of one hostile segment: a long text without spaces whose every
// word is unknown and joined to the next by a hyphen or a slash, so that
// every word is retried as part of its run. The time per code unit must stay
// flat from 16 K to 1 M code units. The real dictionary beside the program;
// its answers are remembered between iterations, as between the segments of
// a check pass.
#include <benchmark/benchmark.h>

#include <string>

#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "speller/speller_spanish.h"

namespace tivrel {
namespace {

std::u16string Repeated(std::u16string_view aUnit, std::size_t aLength) {
    std::u16string text;
    text.reserve(aLength + aUnit.size());
    while (text.size() < aLength) text += aUnit;
    text.resize(aLength);
    return text;
}

void CheckRun(benchmark::State& state, std::u16string_view aUnit) {
    const std::u16string target = Repeated(aUnit, static_cast<std::size_t>(state.range(0)));
    THunspellLibrary library;
    TSpellerSpanish speller(library);
    if (!speller.LoadDictionary()) {
        state.SkipWithError("no dictionary beside the program");
        return;
    }
    speller.ReloadSpecialWords();
    int reported = 0;
    int total = 0;
    for (auto _ : state) {
        reported = speller.Check(u"", target, kDefaultSpellerOptions, total, [](const std::u16string&) {});
        benchmark::DoNotOptimize(reported);
    }
    state.SetComplexityN(state.range(0));
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(target.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["reported"] = reported;
    state.counters["words"] = total;
}

// The tokenizer's share of the check: the same texts only tokenized, with
// the same options and special words.
void TokenizeRun(benchmark::State& state, std::u16string_view aUnit) {
    const std::u16string target = Repeated(aUnit, static_cast<std::size_t>(state.range(0)));
    THunspellLibrary library;
    const segment::TQmLSpecialWordList specials(TSpellerSpanish(library).SpecialWordsFile());
    for (auto _ : state) {
        const segment::TQmLWordList list(target, segment::opCleanAllRTFEscapedChars, &specials);
        benchmark::DoNotOptimize(list.Words().size());
    }
    state.SetComplexityN(state.range(0));
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(target.size()), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_CheckHyphenRun(benchmark::State& state) { CheckRun(state, u"квз-"); }
void BM_CheckSlashRun(benchmark::State& state) { CheckRun(state, u"a/"); }
void BM_TokenizeHyphenRun(benchmark::State& state) { TokenizeRun(state, u"квз-"); }
void BM_TokenizeSlashRun(benchmark::State& state) { TokenizeRun(state, u"a/"); }

#define TIVREL_SIZES RangeMultiplier(4)->Range(16 << 10, 1 << 20)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_CheckHyphenRun)->TIVREL_SIZES;
BENCHMARK(BM_CheckSlashRun)->TIVREL_SIZES;
BENCHMARK(BM_TokenizeHyphenRun)->TIVREL_SIZES;
BENCHMARK(BM_TokenizeSlashRun)->TIVREL_SIZES;

}  // namespace
}  // namespace tivrel

BENCHMARK_MAIN();
