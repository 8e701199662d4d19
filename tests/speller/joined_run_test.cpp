// The speller's check against a plain reference that walks and asks the run
// of joined tokens anew around every unknown word: the same words, counts and
// totals on generated texts full of joined runs and on the real corpus.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>

#include "segment/special_word_list.h"
#include "segment/word_list.h"
#include "speller/speller_spanish.h"
#include "speller/speller_text.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using segment::TQmLWord;
using test::CountingNotifier;
using test::TempFolder;
using test::U8;

struct Outcome {
    std::vector<std::u16string> reported;
    int total = 0;
    int count = 0;
    bool operator==(const Outcome&) const = default;
};

// How often the reference took the joined-run branch: the generated texts
// must reach both of its answers for the comparison to mean anything.
struct RunStatistics {
    long long asked = 0;
    long long known = 0;
};

bool Joins(const TQmLWord& aWord) {
    return aWord.FClass == TQmLWord::wcWord || aWord.FClass == TQmLWord::wcSymbol;
}

// The check written down step by step, with the run found and asked for
// every unknown word.
Outcome ReferenceCheck(THunSpell& aDict, const segment::TQmLSpecialWordList* aSpecials, std::u16string_view aSource,
                       std::u16string_view aTarget, TWQSpellerOptions aOptions, RunStatistics& aStatistics) {
    Outcome out;
    if (aOptions.Contains(CWqsoExcludeSegmentsWithSimilarSource) && IsSimilarText(aSource, aTarget)) return out;
    const segment::TQmLWordList list(aTarget, segment::opCleanAllRTFEscapedChars, aSpecials);
    const auto& words = list.Words();
    for (std::size_t i = 0; i < words.size(); ++i) {
        const TQmLWord& w = words[i];
        const bool selected =
            w.IsAbbreviation() ||
            (aOptions.Contains(CWqsoExcludeWordsWithNumbers) ? w.IsNormal() : w.IsNormalWithNumbers());
        if (!selected) continue;
        ++out.total;
        std::u16string s(w.TextIn(aTarget));
        std::u16string lower = platform::LowerInvariant(s);
        bool known = false;
        if (s != lower) known = aDict.Check(s);
        if (!known) known = aDict.Check(lower);
        if (!known && w.IsAbbreviation()) {
            s.pop_back();
            lower.pop_back();
            known = aOptions.Contains(CWqsoExcludeAbbreviations) || aDict.Check(lower);
        }
        std::size_t position = 0;
        if (!known && w.IsMixedCase() && aOptions.Contains(CWqsoExcludeMixedCase) &&
            FindWholeWord(s, aSource, position))
            known = !((w.FFlags & segment::wfUpper) == 0 && w.FPos == 0 && position == 1);
        if (!known && (w.IsUpperCase() || w.IsAposUpperCase())) {
            if (aOptions.Contains(CWqsoExcludeUppercaseWords))
                known = true;
            else if (aOptions.Contains(CWqsoExcludeUppercaseWordsInSource))
                known = FindWholeWord(s, aSource, position);
        }
        if (!known) {
            std::size_t j = i;
            while (j > 0 && Joins(words[j - 1])) --j;
            std::u16string joined(words[j].TextIn(aTarget));
            while (j + 1 < words.size() && Joins(words[j + 1])) joined += words[++j].TextIn(aTarget);
            if (j != i) {
                ++aStatistics.asked;
                if (aDict.Check(joined)) {
                    ++aStatistics.known;
                    known = true;
                    i = j;
                }
            }
        }
        if (!known) {
            if (w.IsAbbreviation() && !s.ends_with(u'.')) s += u'.';
            out.reported.push_back(s);
            ++out.count;
        }
    }
    return out;
}

// The speller and the reference over the same files, each with its own
// dictionary object.
class Twins {
public:
    explicit Twins(const std::u16string& aFolder)
        : FLibrary(FNotifier),
          FSpeller(FLibrary, nullptr, TSpellerFiles{aFolder, u".", SpecialWordsIn(aFolder)}, FNotifier),
          FDict(FLibrary, kSpellerLanguage, aFolder, u".", FNotifier),
          FSpecials(SpecialWordsIn(aFolder)) {
        FSpeller.ReloadSpecialWords();
    }

    bool Ready() { return FSpeller.LoadDictionary() && FDict.Load(); }

    // Empty when both agree, else what each of them said.
    std::string Difference(std::u16string_view aSource, std::u16string_view aTarget, TWQSpellerOptions aOptions) {
        Outcome actual;
        actual.count = FSpeller.Check(aSource, aTarget, aOptions, actual.total,
                                      [&](const std::u16string& aWord) { actual.reported.push_back(aWord); });
        const Outcome expected = ReferenceCheck(FDict, &FSpecials, aSource, aTarget, aOptions, Statistics);
        if (actual == expected) return {};
        return "options " + std::to_string(aOptions.Bits()) + "\nsource: " + U8(aSource) +
               "\ntarget: " + U8(aTarget) + "\nspeller:   " + Describe(actual) + "\nreference: " + Describe(expected);
    }

    const CountingNotifier& Notifier() const { return FNotifier; }
    RunStatistics Statistics;

private:
    static std::u16string SpecialWordsIn(const std::u16string& aFolder) { return aFolder + u"sr_BA_cyr.wqsw"; }
    static std::string Describe(const Outcome& aOutcome) {
        std::string text = std::to_string(aOutcome.count) + " of " + std::to_string(aOutcome.total) + ":";
        for (const std::u16string& word : aOutcome.reported) text += " [" + U8(word) + "]";
        return text;
    }

    CountingNotifier FNotifier;
    THunspellLibrary FLibrary;
    TSpellerSpanish FSpeller;
    THunSpell FDict;
    segment::TQmLSpecialWordList FSpecials;
};

// Joined entries (hyphens, a slash, an apostrophe) so that runs are excused
// by their joined text now and then; KEEPCASE keeps case retries apart.
constexpr char kAff[] = "SET UTF-8\nKEEPCASE K\nBREAK 0\nWORDCHARS -/'\n";
constexpr char kDic[] =
    "19\nкућа/K\nМарко\nбр\nрок-бенд\nрок\nбенд\nкућа-жжж\nје\nи\nили\nи\\/или\nово\nTV-a\nd'Arc\n"
    "ДВД-а\nрок-бенд-кућа\nжжж-бенд\nквз\\/квз\nиФон-рок\n";

// Pieces of which the texts are made: words known and unknown in every case
// shape, abbreviations, digits, joiners, tags and escapes, special words.
const std::u16string_view kWords[] = {
    u"кућа", u"КУЋА", u"Кућа", u"кућаа", u"марко", u"Марко", u"бр.", u"Дрр.", u"рок", u"бенд", u"Рок", u"жжж",
    u"ЖЖЖ", u"иФон", u"ф1", u"и", u"или", u"ово", u"TV", u"a", u"d", u"Arc", u"IBM", u"iPhone", u"ДВД", u"а",
    u"Београд", u"Нови Сад", u"квз", u"x2", u"12", u"3.5", u"жжж-бенд", u"квз/квз", u"ДВД-а", u"TV-a",
    u"иФон-рок", u"d'Arc",
};
const std::u16string_view kJoiners[] = {u"-", u"/", u"'", u"\u2019", u".", u"–", u"+", u"=", u"_", u"&", u"\\"};
const std::u16string_view kBreaks[] = {u" ", u", ", u". ", u"\t", u"\n", u"<b>", u"</b>", u"{\\b ", u"}",
                                       u"\\'e9", u"&amp;", u" (", u") ", u"\u00A0", u"“", u"” "};

class TextMaker {
public:
    explicit TextMaker(unsigned aSeed) : FRandom(aSeed) {}

    // Mostly short runs; now and then one of a few hundred joined tokens.
    std::u16string Text() {
        std::u16string text;
        const int pieces = Below(100) < 5 ? 200 + Below(600) : Below(30);
        for (int p = 0; p < pieces; ++p) {
            text += Pick(kWords);
            const int what = Below(10);
            if (what < 5) text += Pick(kJoiners);
            else if (what < 9) text += Pick(kBreaks);
        }
        return text;
    }

    // The target itself, the target with other punctuation, another text or nothing.
    std::u16string SourceFor(const std::u16string& aTarget) {
        switch (Below(4)) {
        case 0: return aTarget;
        case 1: {
            std::u16string source = aTarget;
            for (char16_t& c : source)
                if (c == u'-') c = u'/';
            return source + u" ";
        }
        case 2: return Text();
        default: return {};
        }
    }

    TWQSpellerOptions Options() { return TWQSpellerOptions::FromBits(static_cast<std::uint32_t>(Below(64))); }

private:
    int Below(int aLimit) { return std::uniform_int_distribution<int>(0, aLimit - 1)(FRandom); }
    template <std::size_t N>
    std::u16string_view Pick(const std::u16string_view (&aPieces)[N]) {
        return aPieces[static_cast<std::size_t>(Below(static_cast<int>(N)))];
    }

    std::mt19937 FRandom;
};

TEST(JoinedRuns, GeneratedTextsAsTheReferenceChecksThem) {
    TempFolder folder;
    folder.Write(u"sr_BA_cyr.aff", kAff);
    folder.Write(u"sr_BA_cyr.dic", kDic);
    folder.Write(u"sr_BA_cyr.wqsw", "\xEF\xBB\xBF" "Београд\tCity\nНови Сад\tCity\n");
    Twins twins(folder.Path());
    ASSERT_TRUE(twins.Ready());
    TextMaker maker(20261221);
    for (int n = 0; n < 4000; ++n) {
        const std::u16string target = maker.Text();
        const std::u16string source = maker.SourceFor(target);
        for (int k = 0; k < 4; ++k) {
            const std::string difference = twins.Difference(source, target, maker.Options());
            ASSERT_EQ(difference, "") << "text " << n;
        }
    }
    EXPECT_GT(twins.Statistics.known, 1000);
    EXPECT_GT(twins.Statistics.asked - twins.Statistics.known, 10000);
    EXPECT_EQ(twins.Notifier().Count(), 0u);
}

// Texts that are one long run: every word unknown, or the run known as a
// whole, or one unknown word late in an otherwise known run.
TEST(JoinedRuns, LongRunsAsTheReferenceChecksThem) {
    TempFolder folder;
    folder.Write(u"sr_BA_cyr.aff", kAff);
    folder.Write(u"sr_BA_cyr.dic", kDic);
    Twins twins(folder.Path());
    ASSERT_TRUE(twins.Ready());
    auto repeat = [](std::u16string_view aUnit, int aTimes) {
        std::u16string text;
        for (int i = 0; i < aTimes; ++i) text += aUnit;
        return text;
    };
    const std::u16string texts[] = {
        repeat(u"квз-", 1000),          repeat(u"a/", 1000) + u"a",   u"рок-бенд-кућа",
        repeat(u"рок-", 1000) + u"жжж", u"жжж-" + repeat(u"бенд-", 500) + u"бенд",
        repeat(u"Кућа-ЖЖЖ ", 300),      repeat(u"иФон/", 500) + u" иФон",
    };
    for (const std::u16string& target : texts)
        for (std::uint32_t bits : {0u, 0x3Fu, 0x02u, 0x10u})
            ASSERT_EQ(twins.Difference(u"иФон ЖЖЖ", target, TWQSpellerOptions::FromBits(bits)), "");
    EXPECT_EQ(twins.Notifier().Count(), 0u);
}

// The translations of the installed Serbian catalogues (built by make-corpus)
// with the real dictionary and special words; each text's source is the text
// before it. Skipped when no corpus was built.
TEST(JoinedRuns, RealCorpusAsTheReferenceChecksIt) {
    const char* corpus = std::getenv("TIVREL_SEGMENT_CORPUS");
    if (corpus == nullptr || !platform::FileExists(platform::FromUtf8(corpus))) GTEST_SKIP() << "no corpus built";
    const std::optional<std::string> bytes = platform::ReadFileBytes(platform::FromUtf8(corpus));
    ASSERT_TRUE(bytes.has_value());
    Twins twins(test::ProgramFolder());
    ASSERT_TRUE(twins.Ready());
    std::size_t texts = 0;
    std::u16string source;
    std::string_view rest = *bytes;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\0');
        const std::u16string target = platform::FromUtf8(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        ++texts;
        for (TWQSpellerOptions options : {kDefaultSpellerOptions, TWQSpellerOptions::FromBits(0x3F)})
            ASSERT_EQ(twins.Difference(source, target, options), "") << "text " << texts;
        source = target;
    }
    EXPECT_GT(texts, 100u);
    EXPECT_GT(twins.Statistics.asked, 100);
    EXPECT_EQ(twins.Notifier().Count(), 0u);
}

}  // namespace
}  // namespace tivrel
