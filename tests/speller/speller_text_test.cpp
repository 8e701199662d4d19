// The comparisons behind the source-related exclusion options.
#include <gtest/gtest.h>

#include "speller/speller_interface.h"
#include "speller/speller_text.h"
#include "speller/test_support.h"

namespace tivrel {
namespace {

TEST(IsSimilarText, OnlyLettersAndDigitsCount) {
    struct Case {
        std::u16string source, target;
        bool similar;
    };
    const Case cases[] = {
        {u"Отвори, затвори", u"Отвори; затвори ", true},  // punctuation changed, space added
        {u"Отвори, затвори", u"Отвори, затвара", false},  // one letter differs
        {u"  a-b\t", u"a+b", true},                       // blanks at both ends, a sign changed
        {u"File 1", u"File 2", false},                     // a digit differs
        {u"a b", u"a  b", false},                          // inner space: the lengths differ
        {u"a.b", u"a b", true},                            // the inner space is not a letter
        {u"", u"", true},
        {u"", u"\r\n", true},
        {u"x", u"", false},
        {u"ab", u"aB", false},                             // case is a difference
        {u"a\u00A0b", u"a b", true},                       // no-break space is neither letter nor digit
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsSimilarText(c.source, c.target), c.similar)
            << test::U8(c.source) << " | " << test::U8(c.target);
}

TEST(FindWholeWord, LettersBlockDigitsAndPunctuationDoNot) {
    struct Case {
        std::u16string word, text;
        std::size_t position;  // 0: not found
    };
    const Case cases[] = {
        {u"iPhone", u"iPhone", 1},
        {u"iPhone", u"Купи iPhone.", 6},
        {u"iPhone", u"Купи iPhones", 0},
        {u"iPhone", u"niPhone iPhone", 9},   // the first candidate is rejected, the search goes on
        {u"iPhone", u"iPhone2", 1},          // a digit is a boundary
        {u"iPhone", u"_iPhone_", 2},
        {u"iPhone", u"IPHONE", 0},           // case-sensitive
        {u"аа", u"ааа аа", 5},               // overlapping candidates
        {u"НАТО", u"у НАТО-у", 3},
        {u"", u"anything", 0},
    };
    for (const Case& c : cases) {
        std::size_t position = 99;
        EXPECT_EQ(FindWholeWord(c.word, c.text, position), c.position != 0) << test::U8(c.text);
        EXPECT_EQ(position, c.position) << test::U8(c.text);
    }
}

}  // namespace
}  // namespace tivrel

namespace tivrel {
namespace {

TEST(SpellerOptions, OneBitPerOptionInItsPosition) {
    EXPECT_EQ(kDefaultSpellerOptions.Bits(), 7);
    const TWQSpellerOptions all = TWQSpellerOptions::FromBits(0xFFFFFFFF);
    EXPECT_EQ(all.Bits(), 0xFF);
    for (int bit = 0; bit < kWQSpellerOptionCount; ++bit) {
        const auto option = static_cast<TWQSpellerOption>(bit);
        const TWQSpellerOptions one{option};
        EXPECT_EQ(one.Bits(), 1u << bit);
        EXPECT_TRUE(all.Contains(option));
        TWQSpellerOptions without = all;
        without.Exclude(option);
        EXPECT_FALSE(without.Contains(option));
        EXPECT_EQ(without.Bits(), 0xFF & ~(1u << bit));
    }
    EXPECT_TRUE(TWQSpellerOptions::FromBits(0x100).Empty());
}

}  // namespace
}  // namespace tivrel
