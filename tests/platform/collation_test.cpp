/*
 * Checks linguistic comparison and the grouping of digits. A LinguisticComparer can compare two
 * texts directly or turn each into a byte string key, and the central rule is that both ways give
 * the same order, in either case mode. Fixed Serbian words, long texts and random words are run
 * through both, the fixed ones under several locales where the environment can select them.
 * Separators for thousands are taken from the formatter's own output, because they depend on the
 * locale.
 */
#include "platform/text.h"

#include "scoped_environment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

namespace tivrel::platform {
namespace {

using Case = LinguisticComparer::Case;

// Comparison functions promise a sign and not a size, so results are reduced to -1, 0 or 1 before
// they are matched.
int Sign(int value) { return (value > 0) - (value < 0); }

std::string Utf8(std::u16string_view text) { return ToUtf8(text); }

// Plain words, one for every letter of the Serbian Cyrillic alphabet, in
// alphabetical order.
const std::vector<std::u16string> kAlphabetical = {
    u"абажур", u"баба",   u"вода",   u"глава",   u"дан",  u"ђак",   u"ево",  u"жаба",  u"зец",    u"игла",
    u"јабука", u"кућа",   u"лав",    u"љубав",   u"мама", u"нос",   u"његов", u"око",  u"пас",    u"риба",
    u"сунце",  u"тата",   u"ћуприја", u"ува",    u"фењер", u"хлеб", u"цвет", u"чаша",  u"џеп",    u"шума",
};

// The locales the comparer is tried in: the user's (whatever the test runs
// with) and, natively, some chosen ones through the environment.
std::vector<std::optional<std::string>> Locales() {
#ifdef _WIN32
    return {std::nullopt};
#else
    // The empty entry leaves the environment alone, so that the user's own locale is tried as
    // well.
    return {std::nullopt, "C", "sr_RS.UTF-8", "sr_RS.UTF-8@latin", "en_US.UTF-8"};
#endif
}

// Keeps LC_ALL, which overrides the other locale variables, set for as long as the object lives.
// The tests create it before their comparers, so these are constructed under the chosen locale and
// destroyed before the setting ends.
class InLocale {
public:
    explicit InLocale(const std::optional<std::string>& locale) {
        if (locale) all_.emplace("LC_ALL", *locale);
    }

private:
    // Stays empty when no locale is given, in which case no variable is touched.
    std::optional<testing::ScopedEnvironment> all_;
};

TEST(LinguisticComparer, PlainCyrillicWordsInAlphabeticalOrder) {
    for (const auto& locale : Locales()) {
        SCOPED_TRACE(locale.value_or("user"));
        InLocale scope(locale);
        for (Case mode : {Case::Sensitive, Case::Insensitive}) {
            const LinguisticComparer comparer(mode);
            // Comparing neighbours is enough to pin the whole list, as long as the order is
            // transitive.
            for (std::size_t i = 0; i + 1 < kAlphabetical.size(); ++i) {
                EXPECT_LT(comparer.Compare(kAlphabetical[i], kAlphabetical[i + 1]), 0)
                    << Utf8(kAlphabetical[i]) << " < " << Utf8(kAlphabetical[i + 1]);
                EXPECT_LT(comparer.SortKey(kAlphabetical[i]), comparer.SortKey(kAlphabetical[i + 1]))
                    << Utf8(kAlphabetical[i]);
            }
        }
    }
}

TEST(LinguisticComparer, CaseDecidesOnlyInSensitiveMode) {
    const std::pair<std::u16string, std::u16string> pairs[] = {
        {u"београд", u"Београд"}, {u"ђак", u"ЂАК"}, {u"џеп", u"Џеп"}, {u"љиљана", u"ЉИЉАНА"},
        {u"nato", u"NATO"},       {u"đak", u"Đak"},
    };
    for (const auto& locale : Locales()) {
        SCOPED_TRACE(locale.value_or("user"));
        InLocale scope(locale);
        const LinguisticComparer sensitive(Case::Sensitive);
        const LinguisticComparer insensitive(Case::Insensitive);
        for (const auto& [lower, upper] : pairs) {
            SCOPED_TRACE(Utf8(upper));
            // Whether lower or upper case comes first is left to the locale. The test asks only
            // that the two differ and that swapping the arguments swaps the sign.
            EXPECT_NE(sensitive.Compare(lower, upper), 0);
            EXPECT_EQ(Sign(sensitive.Compare(lower, upper)), -Sign(sensitive.Compare(upper, lower)));
            EXPECT_NE(sensitive.SortKey(lower), sensitive.SortKey(upper));
            EXPECT_EQ(insensitive.Compare(lower, upper), 0);
            // Equal keys, not merely equal comparison, let keys stand in for the words when
            // looking for matches without regard to case.
            EXPECT_EQ(insensitive.SortKey(lower), insensitive.SortKey(upper));
        }
        EXPECT_EQ(sensitive.Compare(u"реч", u"реч"), 0);
        EXPECT_LT(sensitive.Compare(u"", u"а"), 0);
        EXPECT_GT(sensitive.Compare(u"реч", u""), 0);
        EXPECT_EQ(sensitive.Compare(u"", u""), 0);
        // Case is weaker than the letters: "Ана" still sorts before "ата".
        EXPECT_LT(sensitive.Compare(u"Ана", u"ата"), 0);
        // With the line above this covers both case orders. If case were weighed before letters,
        // one of the two would fail whichever case came first; here the second letter, н before т,
        // decides.
        EXPECT_LT(sensitive.Compare(u"ана", u"Ата"), 0);
    }
}

// Sign of Compare equals sign of the bytewise comparison of the keys.
void ExpectConsistent(const LinguisticComparer& comparer, const std::vector<std::u16string>& words) {
    // Keys are made once for each word and reused, since a word takes part in several comparisons.
    std::vector<std::string> keys;
    keys.reserve(words.size());
    for (const auto& word : words) keys.push_back(comparer.SortKey(word));
    std::size_t failures = 0;
    // The limit keeps a broken comparer from flooding the log. It is tested once for each word, so
    // the three comparisons of the last word can bring the total to 12.
    for (std::size_t i = 0; i < words.size() && failures < 10; ++i) {
        // Each word meets itself, its successor and one far away, which keeps the work linear.
        // With 3,000 words, word 1 is paired with 1, 2 and (7,919 + 13) % 3,000 = 1,932. The
        // remainder also wraps the last word round to the first.
        for (std::size_t j : {i, (i + 1) % words.size(), (i * 7919 + 13) % words.size()}) {
            const int byCompare = Sign(comparer.Compare(words[i], words[j]));
            // std::string compares its bytes as unsigned values, so key bytes above 0x7F sort
            // after the ASCII ones.
            const int byKey = Sign(keys[i].compare(keys[j]));
            if (byCompare != byKey) {
                ++failures;
                ADD_FAILURE() << Utf8(words[i]) << " vs " << Utf8(words[j]) << ": Compare " << byCompare
                              << ", keys " << byKey;
            }
        }
    }
}

TEST(LinguisticComparer, SortKeysAgreeWithCompareOnSerbianWords) {
    std::vector<std::u16string> words = kAlphabetical;
    for (const auto& word : kAlphabetical) {
        // Each word is added in capitals and with a capital first letter, so that keys of words
        // differing only in case are compared too.
        words.push_back(UpperInvariant(word));
        words.push_back(UpperInvariant(word.substr(0, 1)) + word.substr(1));
    }
    words.insert(words.end(), {u"", u"а", u"А", u"реч", u"речи", u"реч-по-реч", u"Beograd", u"beograd", u"123"});
    // Long texts, whose keys are longer than any word's, differing only at their ends.
    const std::u16string longText(400, u'ж');
    words.insert(words.end(), {longText + u"а", longText + u"б", longText + u"Б", longText + longText});
    for (const auto& locale : Locales()) {
        SCOPED_TRACE(locale.value_or("user"));
        InLocale scope(locale);
        for (Case mode : {Case::Sensitive, Case::Insensitive}) {
            ExpectConsistent(LinguisticComparer(mode), words);
        }
    }
}

// A few thousand random words over the Serbian alphabets in both cases.
std::vector<std::u16string> RandomWords(std::size_t count) {
    const std::u16string letters = u"абвгдђежзијклљмнњопрстћуфхцчџшАБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШaeiouAEIOU";
    // The fixed seed repeats the same words on each run of a build. Another standard library may
    // draw different ones, because the distributions are not specified exactly.
    std::mt19937 random(20240611);
    std::uniform_int_distribution<std::size_t> length(1, 9);
    // Both bounds are inclusive, hence the last index and not the size.
    std::uniform_int_distribution<std::size_t> letter(0, letters.size() - 1);
    std::vector<std::u16string> words;
    words.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        std::u16string word;
        for (std::size_t n = length(random); n > 0; --n) word.push_back(letters[letter(random)]);
        words.push_back(word);
    }
    return words;
}

TEST(LinguisticComparer, SortKeysAgreeWithCompareOnRandomWords) {
    const std::vector<std::u16string> words = RandomWords(3000);
    for (Case mode : {Case::Sensitive, Case::Insensitive}) {
        const LinguisticComparer comparer(mode);
        ExpectConsistent(comparer, words);
        // Sorting by keys gives an order that Compare accepts, pair by pair.
        std::vector<std::pair<std::string, std::u16string>> keyed;
        for (const auto& word : words) keyed.emplace_back(comparer.SortKey(word), word);
        // Pairs sort by key first; the text only settles the order of equal keys, which repeated
        // words produce and, in insensitive mode, words differing in case.
        std::sort(keyed.begin(), keyed.end());
        for (std::size_t i = 0; i + 1 < keyed.size(); ++i) {
            // Zero is allowed because neighbours may be equal. The first wrong pair ends the test.
            ASSERT_LE(comparer.Compare(keyed[i].second, keyed[i + 1].second), 0)
                << Utf8(keyed[i].second) << " vs " << Utf8(keyed[i + 1].second);
        }
    }
}

TEST(FormatThousands, GroupsByThreesWithTheLocaleSeparator) {
    const std::u16string thousand = FormatThousands(1000);
    // One digit, at least one unit of separator and three digits. The checks up to here also keep
    // the length computed for the separator from wrapping below zero.
    ASSERT_GE(thousand.size(), 5u);
    ASSERT_EQ(thousand.front(), u'1');
    ASSERT_EQ(thousand.substr(thousand.size() - 3), u"000");
    // Whatever stands between the "1" and the last three digits: for a text of five units, the
    // single unit at index 1.
    const std::u16string separator = thousand.substr(1, thousand.size() - 4);
    EXPECT_EQ(FormatThousands(0), u"0");
    EXPECT_EQ(FormatThousands(999), u"999");
    EXPECT_EQ(FormatThousands(1200000), u"1" + separator + u"200" + separator + u"000");
    // The largest 64-bit unsigned value. Its group 073 shows that zeros inside a number are kept.
    EXPECT_EQ(FormatThousands(18446744073709551615u), u"18" + separator + u"446" + separator + u"744" + separator +
                                                          u"073" + separator + u"709" + separator + u"551" +
                                                          separator + u"615");
}

}  // namespace
}  // namespace tivrel::platform
