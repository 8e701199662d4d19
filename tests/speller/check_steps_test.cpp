// The check taken in its two steps, tokenizing and asking, against the check
// in one: the same words, offsets, counts and totals, with the targets
// tokenized a few segments ahead of their questions by tokenizers of their own.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <deque>

#include "speller/speller_spanish.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::U8;

struct Outcome {
    std::vector<std::pair<std::u16string, std::size_t>> reported;  // word and offset
    int total = 0;
    int count = 0;
    bool operator==(const Outcome&) const = default;
};

struct Segment {
    std::u16string source, target;
};

class Steps {
public:
    Steps()
        : FLibrary(FNotifier),
          FSpeller(FLibrary, nullptr,
                   TSpellerFiles{test::ProgramFolder(), u".", test::ProgramFolder() + u"sr_BA_cyr.wqsw"}, FNotifier) {
        FSpeller.ReloadSpecialWords();
    }
    bool Ready() { return FSpeller.LoadDictionary(); }

    // The first text where the two ways differ, or empty.
    std::string Difference(const std::vector<Segment>& aSegments, TWQSpellerOptions aOptions) {
        constexpr std::size_t kAhead = 3;
        std::array<TTargetTokenizer, kAhead> tokenizers;
        std::deque<TTargetWords> ahead;
        for (std::size_t i = 0; i < aSegments.size(); ++i) {
            while (ahead.size() < kAhead && i + ahead.size() < aSegments.size()) {
                const Segment& next = aSegments[i + ahead.size()];
                ahead.push_back(FSpeller.Tokenize(next.source, next.target, aOptions,
                                                  tokenizers[(i + ahead.size()) % kAhead]));
            }
            const Segment& s = aSegments[i];
            Outcome inOne, inTwo;
            inOne.count = FSpeller.Check(s.source, s.target, aOptions, inOne.total, Reporter(inOne));
            inTwo.count = FSpeller.Ask(s.source, s.target, ahead.front(), aOptions, inTwo.total, Reporter(inTwo));
            ahead.pop_front();
            if (inOne != inTwo)
                return "options " + std::to_string(aOptions.Bits()) + ", text " + std::to_string(i) + ": " +
                       U8(s.target) + "\nin one: " + Describe(inOne) + "\nin two: " + Describe(inTwo);
        }
        return {};
    }
    const CountingNotifier& Notifier() const { return FNotifier; }

private:
    TWQSpellerReportProc Reporter(Outcome& aOutcome) {
        return [this, &aOutcome](const std::u16string& aWord) {
            aOutcome.reported.emplace_back(aWord, FSpeller.ReportedOffset());
        };
    }
    static std::string Describe(const Outcome& aOutcome) {
        std::string text = std::to_string(aOutcome.count) + " of " + std::to_string(aOutcome.total) + ":";
        for (const auto& [word, offset] : aOutcome.reported)
            text += " [" + U8(word) + "@" + std::to_string(offset) + "]";
        return text;
    }

    CountingNotifier FNotifier;
    THunspellLibrary FLibrary;
    TSpellerSpanish FSpeller;
};

const TWQSpellerOptions kOptionSets[] = {kDefaultSpellerOptions, TWQSpellerOptions::FromBits(0),
                                         TWQSpellerOptions::FromBits(0x3F), TWQSpellerOptions::FromBits(0xFF),
                                         TWQSpellerOptions::FromBits(0x44)};

// What the steps must carry: a segment excused whole, placeholders, joined
// runs, abbreviations, escapes, an empty target.
TEST(CheckSteps, SmallCasesAsInOne) {
    Steps steps;
    ASSERT_TRUE(steps.Ready());
    const std::vector<Segment> segments = {
        {u"иста реченица жжж", u"иста реченица жжж"},
        {u"", u"Датотека %s није нађена ддд {0} $name"},
        {u"", u"рок-ддд кућа/жжж ул. ЖЖЖ Жжж x2"},
        {u"", u""},
        {u"ЖЖЖ", u"\\\\ ЖЖЖ иФон ддд.\\n"},
        {u"", u"https://x.org <b>жжж</b> ..."},
    };
    for (TWQSpellerOptions options : kOptionSets) ASSERT_EQ(steps.Difference(segments, options), "");
    EXPECT_EQ(steps.Notifier().Count(), 0u);
}

// The translations of the installed Serbian catalogues (built by
// make-corpus), each text's source the text before it. Skipped when no
// corpus was built.
TEST(CheckSteps, RealCorpusAsInOne) {
    const char* corpus = std::getenv("TIVREL_SEGMENT_CORPUS");
    if (corpus == nullptr || !platform::FileExists(platform::FromUtf8(corpus))) GTEST_SKIP() << "no corpus built";
    const std::optional<std::string> bytes = platform::ReadFileBytes(platform::FromUtf8(corpus));
    ASSERT_TRUE(bytes.has_value());
    std::vector<Segment> segments;
    std::u16string source;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        std::u16string target = platform::FromUtf8(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        segments.push_back({source, target});
        source = std::move(target);
    }
    ASSERT_GT(segments.size(), 100u);
    Steps steps;
    ASSERT_TRUE(steps.Ready());
    for (TWQSpellerOptions options : kOptionSets) ASSERT_EQ(steps.Difference(segments, options), "");
    EXPECT_EQ(steps.Notifier().Count(), 0u);
}

}  // namespace
}  // namespace tivrel
