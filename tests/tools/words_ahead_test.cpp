// The ring of words found ahead: what the asking thread takes is what was
// put, in order, and never more than the budget is held, however far ahead
// the tokenizing thread runs.
#include <gtest/gtest.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "tools/check/words_ahead.h"

namespace tivrel::tools {
namespace {

struct Segment {
    std::u16string source, target;
};

// Texts of 0 to ~40 tokens, some sources equal to their targets, some with
// placeholders.
std::vector<Segment> RandomSegments(int aCount) {
    static const char16_t* const kWords[] = {u"кућа", u"КУЋА", u"ул.", u"%s",
                                             u"{0}",  u"x2",   u"рок-ддд", u"<b>"};
    std::mt19937 random(11);
    std::vector<Segment> segments;
    for (int i = 0; i < aCount; ++i) {
        Segment& s = segments.emplace_back();
        for (int w = static_cast<int>(random() % (i % 50 == 0 ? 20 : 6)); w > 0; --w) {
            s.target += kWords[random() % std::size(kWords)];
            s.target += u' ';
        }
        if (random() % 5 == 0) s.source = s.target;
    }
    return segments;
}

std::string Difference(const TTargetWords& aExpected, const TTargetWords& aTaken) {
    if (aExpected.Excused != aTaken.Excused) return "excused";
    if (aExpected.Words.size() != aTaken.Words.size()) return "count";
    for (std::size_t i = 0; i < aExpected.Words.size(); ++i) {
        const segment::TQmLWord& e = aExpected.Words[i];
        const segment::TQmLWord& t = aTaken.Words[i];
        if (e.FPos != t.FPos || e.FLen != t.FLen || e.FClass != t.FClass || e.FFlags != t.FFlags ||
            e.FExtraFlags != t.FExtraFlags)
            return "token " + std::to_string(i);
    }
    const auto placeholders = [](const TTargetWords& aWords) {
        return aWords.Placeholders ? *aWords.Placeholders : std::vector<segment::TTextSpan>{};
    };
    return placeholders(aExpected) == placeholders(aTaken) ? "" : "placeholders";
}

TEST(WordsAhead, TakesWhatWasPutInOrderWithinItsBudget) {
    constexpr std::size_t kWordsPerBlock = 48;
    const std::vector<Segment> segments = RandomSegments(3000);
    const TWQSpellerOptions options = TWQSpellerOptions::FromBits(0x44);  // similar source, placeholders
    TWordsAhead ahead(3, kWordsPerBlock);
    std::atomic<bool> stop{false};
    std::jthread tokenizing([&] {
        TTargetTokenizer tokenizer;
        for (const Segment& s : segments)
            if (!ahead.Put(tokenizer.Tokenize(s.source, s.target, options, nullptr), stop)) return;
        ahead.Finish();
    });
    // A failed assertion leaves early: the tokenizing thread stops too.
    const struct TStopAtExit {
        std::atomic<bool>& Stop;
        ~TStopAtExit() { Stop = true; }
    } stopAtExit{stop};
    // Far behind at first: the tokenizing thread meets the bound.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    TTargetTokenizer tokenizer;
    std::size_t notKept = 0;
    std::optional<TTargetWords> taken;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        ASSERT_LE(ahead.Held(), ahead.Budget());
        ASSERT_TRUE(ahead.Next(taken, stop)) << i;
        const TTargetWords expected = tokenizer.Tokenize(segments[i].source, segments[i].target, options, nullptr);
        if (!taken) {
            ++notKept;
            EXPECT_GT(expected.Words.size(), kWordsPerBlock) << i;
            continue;
        }
        ASSERT_EQ(Difference(expected, *taken), "") << "segment " << i;
    }
    EXPECT_FALSE(ahead.Next(taken, stop));  // all taken
    EXPECT_GT(notKept, 0u);
    EXPECT_LE(ahead.Held(), ahead.Budget());
    // The default ring stays a few MiB.
    EXPECT_LE(TWordsAhead().Budget(), 8u << 20);
}

// Segments too long to keep still take an entry each: a run of them fills
// a block as kept ones do.
TEST(WordsAhead, SegmentsNotKeptStayWithinTheBudget) {
    TWordsAhead ahead(1, 8);  // 4 segments
    const std::atomic<bool> stop{true};  // a wait for a free block ends at once
    TTargetTokenizer tokenizer;
    const TTargetWords longOne = tokenizer.Tokenize(u"", u"а б в г д ђ е", kDefaultSpellerOptions, nullptr);
    ASSERT_GT(longOne.Words.size(), 8u);
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(ahead.Put(longOne, stop));
    EXPECT_FALSE(ahead.Put(longOne, stop));
    EXPECT_LE(ahead.Held(), ahead.Budget());
    ahead.Finish();
    std::optional<TTargetWords> taken;
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(ahead.Next(taken, stop));
        EXPECT_FALSE(taken.has_value());
    }
}

TEST(WordsAhead, StopEndsEitherWait) {
    TWordsAhead ahead(1, 8);
    std::atomic<bool> stop{false};
    TTargetTokenizer tokenizer;
    const TTargetWords words = tokenizer.Tokenize(u"", u"кућа кућа", kDefaultSpellerOptions, nullptr);
    ASSERT_EQ(words.Words.size(), 3u);
    ASSERT_TRUE(ahead.Put(words, stop));
    ASSERT_TRUE(ahead.Put(words, stop));
    stop = true;
    EXPECT_FALSE(ahead.Put(words, stop));  // the one block is full and not taken
    std::optional<TTargetWords> taken;
    TWordsAhead empty(1, 8);
    EXPECT_FALSE(empty.Next(taken, stop));
}

}  // namespace
}  // namespace tivrel::tools
