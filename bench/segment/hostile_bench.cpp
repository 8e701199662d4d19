// Tokenizing one long text without white space made of one repeated unit:
// the shapes hostile input takes (runs joined by break characters, markup,
// entities, addresses). The time per code unit must stay flat with the
// length.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "segment/special_word_list.h"
#include "segment/word_list.h"

namespace {

using namespace tivrel;
using segment::TQmLSpecialWordList;
using segment::TQmLWordList;

// One row of the shape table. The views point at string literals, which live as long as the
// program, so a copied row stays valid. The unit must not be empty, since Repeated grows its text
// by units until it is long enough.
struct Shape {
    const char* name;
    std::u16string_view head;  // once, before the repeated unit
    std::u16string_view unit;
    segment::TOptions options;
};

// The same tokenizer option that the speller benchmarks pass for their own texts.
constexpr segment::TOptions kSpellerOptions = segment::opCleanAllRTFEscapedChars;
constexpr segment::TOptions kAllOptions = 7;

// Each row becomes a benchmark of its own through kRegistered, so a new shape needs only a new row
// with a distinct name.
constexpr Shape kShapes[] = {
    {"SlashRun", u"", u"a/", kSpellerOptions},
    {"HyphenRun", u"", u"квз-", kSpellerOptions},
    {"FullStopRun", u"", u"a.", kSpellerOptions},
    {"DigitSlashRun", u"", u"1/", kSpellerOptions},
    {"DigitFullStopRun", u"", u"1.", kSpellerOptions},
    {"ApostropheRun", u"", u"a'", kAllOptions},
    {"TagRun", u"", u"<b>a</b>", kSpellerOptions},
    {"EscapedSlashRun", u"", u"a\\/", kSpellerOptions},
    {"EscapeRun", u"", u"a\\n", kAllOptions},
    {"EntityRun", u"", u"&amp;", kSpellerOptions},
    {"LetterRun", u"", u"a", kSpellerOptions},
    {"LongUrl", u"http://example.com/", u"a/", kSpellerOptions},
    {"LongHost", u"www.", u"a.", kSpellerOptions},
    {"EmailRun", u"", u"a@b.", kSpellerOptions},
    {"AtRun", u"", u"a@", kSpellerOptions},
    {"SchemeRun", u"", u"a:", kSpellerOptions},
    {"ParenthesesRun", u"", u"(a)", kSpellerOptions},
    {"OpenParenthesisRun", u"", u"(", kSpellerOptions},
    {"SignRun", u"", u"<=", kSpellerOptions},
    {"SlashesOnly", u"", u"/", kSpellerOptions},
    {"FullStopsOnly", u"", u".", kSpellerOptions},
    {"HyphensOnly", u"", u"-", kSpellerOptions},
    {"ApostrophesOnly", u"", u"'", kAllOptions},
    {"UnderscoreRun", u"", u"a_", kSpellerOptions},
    {"VersionRun", u"", u"1.1.1.1.", kSpellerOptions},
    {"CommaNumberRun", u"", u"1,1", kSpellerOptions},
    {"ExponentRun", u"", u"1e1", kSpellerOptions},
    {"HexRun", u"", u"0x", kSpellerOptions},
    {"FileMaskRun", u"", u"*.", kSpellerOptions},
    {"CharReferenceRun", u"", u"&#x1", kSpellerOptions},
    {"QuoteRun", u"", u"\"a", kSpellerOptions},
};

// Returns exactly aLength code units, so the last unit may be cut short: 65536 units of "&amp;"
// are 13107 whole entities and a lone "&". A head longer than aLength would be cut as well.
std::u16string Repeated(const Shape& aShape, std::size_t aLength) {
    std::u16string text(aShape.head);
    // The loop overshoots by less than one unit, so this one reservation covers it.
    text.reserve(aLength + aShape.unit.size());
    while (text.size() < aLength) text += aShape.unit;
    text.resize(aLength);
    return text;
}

// The list is built on the first call and then shared by all shapes. The environment variable wins
// over the path compiled in, even when it is set to an empty text.
const TQmLSpecialWordList& SpecialWords() {
    static const TQmLSpecialWordList list(platform::FromUtf8(
        std::getenv("TIVREL_SPECIAL_WORDS") != nullptr ? std::getenv("TIVREL_SPECIAL_WORDS")
                                                       : TIVREL_BENCH_SPECIAL_WORDS));
    return list;
}

void TokenizeShape(benchmark::State& state, const Shape& aShape) {
    const std::u16string text = Repeated(aShape, static_cast<std::size_t>(state.range(0)));
    std::size_t tokens = 0;
    for (auto _ : state) {
        // A new list is built and destroyed in each iteration, so its allocations are part of the
        // measured time.
        const TQmLWordList list(text, aShape.options, &SpecialWords());
        tokens = list.Words().size();
        benchmark::DoNotOptimize(tokens);
    }
    // Gives the complexity fit its N, the text length in code units.
    state.SetComplexityN(state.range(0));
    state.counters["units/s"] =
        benchmark::Counter(static_cast<double>(text.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["tokens"] = static_cast<double>(tokens);
}

// The initializer runs before main, which registers the shapes in time for the benchmark run; the
// value itself carries nothing. From 64 K to 1 M with a multiplier of 16 there are just two sizes,
// 65536 and 1048576.
const bool kRegistered = [] {
    for (const Shape& shape : kShapes)
        benchmark::RegisterBenchmark((std::string("BM_TokenizeHostile/") + shape.name).c_str(), TokenizeShape, shape)
            ->RangeMultiplier(16)
            ->Range(64 << 10, 1 << 20)
            ->Unit(benchmark::kMillisecond)
            ->Complexity();
    return true;
}();

}  // namespace
