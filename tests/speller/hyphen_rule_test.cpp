// The answers for words with a hyphen worked out from their parts: the same
// as Hunspell's own over the real dictionary and corpus, and a dictionary
// whose files could make them differ keeps asking Hunspell.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <set>
#include <string_view>

#include "speller/hunspell.h"
#include "speller/hunspell_hyphen_rule.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

using test::CountingNotifier;
using test::TempFolder;
using test::U8;

// Hunspell's own answer: the UTF-8 question goes to the library as it is,
// past the remembered answers and the rule.
bool HunspellSays(THunSpell& aDict, std::u16string_view aWord) {
    std::u16string word(aWord);
    for (char16_t& c : word)
        if (c == u'\u2019') c = u'\'';
    const std::string utf8 = platform::ToUtf8(word);
    return aDict.Check(THunSpell::TUtf8Text{utf8});
}

std::u16string Upper(std::u16string aWord) {
    for (char16_t& c : aWord) {
        if ((c >= u'a' && c <= u'z') || (c >= 0x0430 && c <= 0x044F)) c = static_cast<char16_t>(c - 0x20);
        else if (c >= 0x0450 && c <= 0x045F) c = static_cast<char16_t>(c - 0x50);
    }
    return aWord;
}

// The word in lower case, with an initial capital, in capitals, in mixed
// case (a capital after each hyphen) and each with a final dot.
std::vector<std::u16string> CaseVariants(const std::u16string& aWord) {
    const std::u16string lower = platform::LowerInvariant(aWord);
    std::u16string initial = lower;
    if (!initial.empty()) initial.replace(0, 1, Upper(initial.substr(0, 1)));
    std::u16string mixed = lower;
    for (std::size_t i = mixed.find(u'-'); i != std::u16string::npos && i + 1 < mixed.size(); i = mixed.find(u'-', i + 1))
        mixed.replace(i + 1, 1, Upper(mixed.substr(i + 1, 1)));
    std::vector<std::u16string> variants;
    for (const std::u16string& v : {aWord, lower, initial, Upper(lower), mixed}) {
        variants.push_back(v);
        variants.push_back(v + u".");
    }
    return variants;
}

// A dictionary open as the speller opens it: the real one beside the test
// program, or one of the given files.
struct TOpenDictionary {
    TOpenDictionary() : Dict(Library, u"sr_BA_cyr", test::ProgramFolder(), u".", Notifier) {}
    TOpenDictionary(std::string_view aAff, std::string_view aDic)
        : Dict(Library, u"xx", Written(Folder, aAff, aDic), u".", Notifier) {}

    TempFolder Folder;
    CountingNotifier Notifier;
    THunspellLibrary Library{Notifier};
    THunSpell Dict;

private:
    static const std::u16string& Written(const TempFolder& aFolder, std::string_view aAff, std::string_view aDic) {
        aFolder.Write(u"xx.aff", aAff);
        aFolder.Write(u"xx.dic", aDic);
        return aFolder.Path();
    }
};

// Every word with a hyphen of the real corpus (its texts cut at blanks,
// with the punctuation around them kept), in every case variant: the
// speller's answer through the rule is Hunspell's own.
TEST(HyphenRule, RealCorpusAnswersAsHunspellDoes) {
    const char* corpus = std::getenv("TIVREL_SEGMENT_CORPUS");
    if (corpus == nullptr || !platform::FileExists(platform::FromUtf8(corpus))) GTEST_SKIP() << "no corpus built";
    const std::optional<std::string> bytes = platform::ReadFileBytes(platform::FromUtf8(corpus));
    ASSERT_TRUE(bytes.has_value());
    std::set<std::u16string> words;
    const std::u16string text = platform::FromUtf8(*bytes);
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t end = text.find_first_of(u" \t\n\r\0\u00A0", i, 6);
        const std::u16string word = text.substr(i, end == std::u16string::npos ? std::u16string::npos : end - i);
        if (word.find(u'-') != std::u16string::npos)
            for (const std::u16string& v : CaseVariants(word)) words.insert(v);
        if (end == std::u16string::npos) break;
        i = end + 1;
    }
    ASSERT_GT(words.size(), 1000u);

    TOpenDictionary open;
    THunSpell& dict = open.Dict;
    ASSERT_TRUE(dict.Load());
    const THunHyphenRule* rule = dict.HyphenRule();
    ASSERT_NE(rule, nullptr) << "the real dictionary's files show the rule";
    std::size_t answered = 0;
    std::size_t right = 0;
    for (const std::u16string& word : words) {
        answered += rule->Answers(word);
        const bool known = dict.Check(word);
        right += known;
        ASSERT_EQ(known, HunspellSays(dict, word)) << U8(word);
    }
    // Both answers come up often, and most words go by the rule.
    EXPECT_GT(right, 500u);
    EXPECT_GT(words.size() - right, 500u);
    EXPECT_GT(answered, words.size() / 2);
    EXPECT_EQ(open.Notifier.Count(), 0u);
}

// Random words of known and unknown parts, joined by one or more hyphens,
// with hyphens and dots at the ends, digits and every case shape, over the
// real dictionary: Hunspell's own answers.
TEST(HyphenRule, GeneratedWordsAnswerAsHunspellDoes) {
    TOpenDictionary open;
    THunSpell& dict = open.Dict;
    ASSERT_TRUE(dict.Load());
    ASSERT_NE(dict.HyphenRule(), nullptr);
    const std::u16string_view pieces[] = {u"кућа", u"Кућа", u"КУЋА", u"кућаа", u"ауто", u"школа", u"кока", u"кола",
                                          u"Београд", u"ББЦ", u"не", u"нај", u"бољи", u"x", u"TV", u"12", u"3.5",
                                          u"жжж", u"иФон", u"d’Arc", u"е", u"а", u"рок", u"", u"."};
    std::mt19937 random(20261221);
    const auto below = [&](int aLimit) { return std::uniform_int_distribution<int>(0, aLimit - 1)(random); };
    std::size_t right = 0;
    for (int n = 0; n < 6000; ++n) {
        std::u16string word;
        const int parts = 1 + below(6);
        for (int p = 0; p < parts; ++p) {
            if (p > 0 || below(8) == 0) word.append(below(6) == 0 ? u"--" : u"-");
            word += pieces[below(static_cast<int>(std::size(pieces)))];
        }
        if (below(8) == 0) word += u'-';
        if (below(4) == 0) word = Upper(word);
        if (word.find(u'-') == std::u16string::npos) continue;
        const bool known = dict.Check(word);
        right += known;
        ASSERT_EQ(known, HunspellSays(dict, word)) << U8(word);
    }
    EXPECT_GT(right, 300u);
    EXPECT_EQ(open.Notifier.Count(), 0u);
}

// A dictionary where the rule holds: a few words and suffixes, a prefix.
constexpr char kAff[] = "SET UTF-8\nTRY абв\nPFX P Y 1\nPFX P 0 не .\nSFX S Y 1\nSFX S 0 а .\n";
constexpr char kDic[] = "4\nрок/S\nбенд/PS\nкућа\nTV\n";

struct TRuleCase {
    const char* name;
    const char* aff;
    const char* dic;
    const char16_t* word;  // one whose answer the files may change
    bool rule;             // whether the opened dictionary has the rule
    bool changes;          // whether Hunspell's answer is not its parts' answer
};

// Changes of the files above, most of which make Hunspell answer the word
// otherwise than its parts do: the rule is refused, or (for a dictionary
// word with a hyphen) does not answer that word. Keeping case and another
// encoding leave this word's answer alone; they are refused all the same.
const TRuleCase kRuleCases[] = {
    {"unchanged", kAff, kDic, u"рок-бенд", true, false},
    {"no breaking", "SET UTF-8\nBREAK 0\n", kDic, u"рок-бенд", false, true},
    {"forbidden whole", "SET UTF-8\nFORBIDDENWORD F\n", "3\nрок\nбенд\nрок-бенд/F\n", u"рок-бенд", false, true},
    {"keep case", "SET UTF-8\nKEEPCASE K\n", "2\nрок/K\nбенд\n", u"Рок-бенд", false, false},
    {"input conversion", "SET UTF-8\nICONV 1\nICONV – -\n", kDic, u"рок–бенд", false, true},
    {"ignored characters", "SET UTF-8\nIGNORE -\n", "1\nрокбенд\n", u"рок-бенд", false, true},
    {"compounds", "SET UTF-8\nCOMPOUNDFLAG C\n", "2\nрок-/C\nбенд/C\n", u"рок-бенд", false, true},
    {"single-byte encoding", "SET ISO8859-5\n", "2\nrock\nband\n", u"rock-band", false, false},
    {"suffix with a hyphen", "SET UTF-8\nSFX S Y 1\nSFX S 0 -бенд .\n", "1\nрок/S\n", u"рок-бенд", false, true},
    {"prefix that strips", "SET UTF-8\nPFX P Y 1\nPFX P а не .\n", "1\nао-бенд/P\n", u"нео-бенд", false, true},
    {"keyword by its beginning", "SET UTF-8\nBREAKS 0\n", kDic, u"рок-бенд", false, true},
    // A second definition stops Hunspell reading the file: no breaking at all.
    {"affix file read halfway", "SET UTF-8\nKEY аб\nKEY вг\n", kDic, u"рок-бенд", false, true},
    {"hyphenated word", kAff, "2\nрок-бенд/S\nTV\n", u"рок-бенда", true, true},
    {"hyphenated word past a prefix", kAff, "2\nрок-бенд/PS\nTV\n", u"НЕРОК-БЕНД", true, true},
};

TEST(HyphenRule, FilesThatChangeTheAnswerKeepHunspellsOwn) {
    for (const TRuleCase& c : kRuleCases) {
        SCOPED_TRACE(c.name);
        const std::optional<THunHyphenRule> rule = THunHyphenRule::Of(c.aff, c.dic);
        if (c.rule) {
            ASSERT_TRUE(rule.has_value());
            EXPECT_EQ(rule->Answers(c.word), !c.changes);
        }

        // With Hunspell itself: the speller says what Hunspell says, and
        // where the files change it, the rule of the unchanged files would
        // have answered otherwise.
        TOpenDictionary open(c.aff, c.dic);
        THunSpell& dict = open.Dict;
        ASSERT_TRUE(dict.Load());
        EXPECT_EQ(dict.HyphenRule() != nullptr, c.rule);
        const bool hunspell = HunspellSays(dict, c.word);
        EXPECT_EQ(dict.Check(c.word), hunspell);
        const THunHyphenRule plain = *THunHyphenRule::Of(kAff, "1\nx\n");
        EXPECT_EQ(plain.Answer(c.word, [&](std::u16string_view aPart) { return HunspellSays(dict, aPart); }) != hunspell,
                  c.changes);
    }
}

// Hunspell's ways of splitting, each against the library on the small
// dictionary: first at the second hyphen, then at the first; hyphens at the
// ends; capitals; a final dot; numbers; ten or more hyphens.
TEST(HyphenRule, SplitsAsHunspellDoes) {
    TOpenDictionary open(kAff, kDic);
    THunSpell& dict = open.Dict;
    ASSERT_TRUE(dict.Load());
    ASSERT_NE(dict.HyphenRule(), nullptr);
    const char16_t* words[] = {
        u"рок-бенд", u"рок-бенд-кућа", u"рокк-бенд-кућа", u"рок-бендд-кућа", u"рок-бенд-кућаа", u"-рок", u"рок-",
        u"--рок", u"рок--", u"-", u"--", u"рок-бенд.", u"рок-бенд..", u"Рок-бенд", u"РОК-БЕНД", u"РОК-бенд",
        u"Рок-Бенд", u"рок-Бенд", u"TV-рок", u"TV-Рок", u"НЕБЕНД-РОКА", u"небенд-рока", u"12-3", u"1-2-3", u"1--2",
        u"-12", u"12-", u"1.5-2", u"рок-1", u"рок^-бенд", u"рок-$бенд", u"рок-бенд-рок-бенд-рок-бенд-рок-бенд-рок-бенд",
        u"рок-бенд-рок-бенд-рок-бенд-рок-бенд-рок-бенд-рок", u"рок’-бенд", u"рок-бенда-неброка", u"а-б-в-г",
    };
    for (const char16_t* word : words) {
        EXPECT_EQ(dict.Check(word), HunspellSays(dict, word)) << U8(word);
        EXPECT_TRUE(dict.HyphenRule()->Answers(word)) << U8(word);
    }
    EXPECT_EQ(open.Notifier.Count(), 0u);
}

}  // namespace
}  // namespace tivrel
