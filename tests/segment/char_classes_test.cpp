// Character predicates, break characters and shape flags.
#include <gtest/gtest.h>

#include <random>

#include "segment/char_classes.h"
#include "segment/shape_flags.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::U;

TEST(CharClasses, PredicatesFollowCategoriesWithAsciiDigits) {
    // One row per character, with the answer of each predicate. White space and separator differ:
    // tab and CR are white without being separators. Digits are ASCII only, and the letters a to f
    // count as letter and hex digit at once. Punctuation and symbols break words, except the
    // underscore and the middle dot.
    struct Case {
        char16_t c;
        bool white, letter, punct, separator, symbol, digit, hex, breaks;
    };
    const Case cases[] = {
        {u' ', true, false, false, true, false, false, false, false},
        {u'\t', true, false, false, false, false, false, false, false},
        {u'\r', true, false, false, false, false, false, false, false},
        {0x001C, false, false, false, false, false, false, false, false},  // below U+0020 but not a blank
        {0x0085, true, false, false, false, false, false, false, false},
        {0x00A0, true, false, false, true, false, false, false, false},
        {0x2003, true, false, false, true, false, false, false, false},  // em space, Zs
        {0x2028, true, false, false, true, false, false, false, false},  // line separator, Zl
        {0x200B, false, false, false, false, false, false, false, false},  // zero width space is Cf
        {u'a', false, true, false, false, false, false, true, false},
        {u'g', false, true, false, false, false, false, false, false},
        {u'F', false, true, false, false, false, false, true, false},
        {0x0416, false, true, false, false, false, false, false, false},  // Ж
        {u'7', false, false, false, false, false, true, true, false},
        {0x0663, false, false, false, false, false, false, false, false},  // Arabic-Indic three: Nd, not a digit here
        {u'.', false, false, true, false, false, false, false, true},
        {u'-', false, false, true, false, false, false, false, true},
        {u'_', false, false, true, false, false, false, false, false},
        {0x00B7, false, false, true, false, false, false, false, false},  // middle dot joins words
        {0x2019, false, false, true, false, false, false, false, true},
        {0x00AB, false, false, true, false, false, false, false, true},
        {u'+', false, false, false, false, true, false, false, true},
        {u'$', false, false, false, false, true, false, false, true},
        {u'^', false, false, false, false, true, false, false, true},
        {0x00A9, false, false, false, false, true, false, false, true},
        {0x0301, false, false, false, false, false, false, false, false},  // combining acute
        {0xD800, false, false, false, false, false, false, false, false},  // lone surrogate
        {u'\0', false, false, false, false, false, false, false, false},
    };
    for (const Case& k : cases) {
        // Failures are labelled with the code number, since many of these characters cannot be
        // printed.
        SCOPED_TRACE(static_cast<int>(k.c));
        EXPECT_EQ(IsWhiteSpaceChar(k.c), k.white);
        EXPECT_EQ(IsLetterChar(k.c), k.letter);
        EXPECT_EQ(IsPunctuationChar(k.c), k.punct);
        EXPECT_EQ(IsSeparatorChar(k.c), k.separator);
        EXPECT_EQ(IsSymbolChar(k.c), k.symbol);
        EXPECT_EQ(IsDigitChar(k.c), k.digit);
        EXPECT_EQ(IsHexDigitChar(k.c), k.hex);
        EXPECT_EQ(IsBreakChar(k.c), k.breaks);
    }
}

TEST(CharClasses, FastCategoriesAgreeWithTheUnicodeTables) {
    // ASCII and the Cyrillic range U+0400 to U+045F are compared one by one with the full tables,
    // as a shortcut that differs for one character would misclassify it everywhere.
    for (char16_t c = 0; c < 0x80; ++c) EXPECT_EQ(CategoryOfChar(c), unicode::CategoryOf(c)) << int(c);
    for (char16_t c = 0x0400; c < 0x0460; ++c) EXPECT_EQ(CategoryOfChar(c), unicode::CategoryOf(c)) << int(c);
    // No white space between Latin-1 and the first separator above it.
    for (char16_t c = 0x0100; c < kFirstSeparatorAboveLatin1; ++c) {
        const Category k = unicode::CategoryOf(c);
        EXPECT_FALSE(k == Category::Zs || k == Category::Zl || k == Category::Zp) << int(c);
    }
    // The constant is itself white space, so the range checked above ends exactly where the next
    // blank begins.
    EXPECT_TRUE(IsWhiteSpaceChar(kFirstSeparatorAboveLatin1));
}

// The break test answers ASCII and basic Cyrillic without the categories.
TEST(CharClasses, BreakCharactersArePunctuationAndSymbolsButTheJoiners) {
    // Counts in 32 bits: a char16_t would wrap from FFFF to 0 and the loop would not end.
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        const bool breaks = (IsPunctuationChar(c) || IsSymbolChar(c)) && c != u'_' && c != 0x00B7;
        EXPECT_EQ(IsBreakChar(c), breaks) << static_cast<int>(c);
    }
}

// Shape of a whole string, by the direct computation on its two end pointers.
std::uint16_t Shape(std::u16string_view aText, TOptions aOptions = 0) {
    return GetShapeFlags(aText.data(), aText.data() + aText.size(), aOptions);
}

// The shape bit of every character, as the categories give it.
TEST(ShapeFlags, EveryCharacterByItsCategory) {
    for (char32_t u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        const Category k = unicode::CategoryOf(c);
        // What no branch below claims stays "other": letters without case, titlecase letters,
        // combining marks, digits outside ASCII and lone surrogates.
        std::uint16_t bit = wfOther;
        // The ASCII digits come first; the branches after them go by category. The middle dot,
        // though punctuation, contributes no bit, which is why "l·l" counts as purely lower case.
        if (IsDigitChar(c))
            bit = wfDigit;
        else if (k == Category::Ll)
            bit = wfLower;
        else if (k == Category::Lu)
            bit = wfUpper;
        else if (IsPunctuationCategory(k))
            bit = c == 0x00B7 ? 0 : wfPunctuation;
        else if (IsSeparatorChar(c))
            bit = wfSeparator;
        else if (IsSymbolCategory(k))
            bit = wfSymbol;
        EXPECT_EQ(CharShapeBit(c), bit) << static_cast<int>(c);
        const std::u16string twice(2, c);
        // Decimal digits alone do not set the two hex flags, a letter from A to F is needed: "123"
        // gives just wfDigit, while "12ab" gives both.
        const bool hex = IsHexDigitChar(c) && !IsDigitChar(c);
        EXPECT_EQ(Shape(twice) & (wfHexa | wfXDigit), hex ? wfHexa | wfXDigit : 0) << static_cast<int>(c);
    }
}

// A capital at the start sets wfCapitalized, and wfUpper needs a further one: "Word" has no
// wfUpper, "ABC" has both. One character outside the hex digits clears the hex flags, as the x in
// "0x1F" does. With the apostrophe option, "l'AMOUR" and "d'1" get wfUpperApostrophed, but
// "l'Amour" (lower case follows), "l'" (nothing follows) and "ab'C" (two letters before) do not.
TEST(ShapeFlags, CaseTable) {
    struct Case {
        const char* text;
        TOptions options;
        std::uint16_t flags;
    };
    const Case cases[] = {
        {"", 0, 0},
        {"ABC", 0, wfCapitalized | wfUpper | wfXDigit | wfHexa},
        {"123", 0, wfDigit},
        {"12ab", 0, wfDigit | wfLower | wfXDigit | wfHexa},
        {"l\u00B7l", 0, wfLower},
        {"\u4E2D\u6587", 0, wfOther},                         // Lo letters
        {"\u01C5", 0, wfOther},                               // titlecase letter
        {"\u0663", 0, wfOther},                               // non-ASCII digit
        {"e\u0301", 0, wfLower | wfOther},                    // combining mark
        {"Word", 0, wfCapitalized | wfLower},
        {"wORD", 0, wfLower | wfUpper},
        {"Abc", 0, wfCapitalized | wfLower | wfXDigit | wfHexa},
        {"\u0416\u0438\u0432\u043E", 0, wfCapitalized | wfLower},  // Живо
        {"\u041D\u0410\u0422\u041E", 0, wfCapitalized | wfUpper},  // НАТО
        {"a_b", 0, wfLower | wfPunctuation},
        {"a\u00A0b", 0, wfLower | wfSeparator},
        {"a+b", 0, wfLower | wfSymbol},
        {"1.5", 0, wfDigit | wfPunctuation},
        {"0x1F", 0, wfDigit | wfLower | wfUpper},
        {"l'AMOUR", 0, wfLower | wfPunctuation | wfUpper},
        {"l'AMOUR", opNonBreakableApostrophes, wfLower | wfPunctuation | wfUpper | wfUpperApostrophed},
        {"l\u2019AMOUR", opNonBreakableApostrophes, wfLower | wfPunctuation | wfUpper | wfUpperApostrophed},
        {"l'Amour", opNonBreakableApostrophes, wfLower | wfPunctuation | wfUpper},
        {"d'1", opNonBreakableApostrophes, wfLower | wfPunctuation | wfDigit | wfUpperApostrophed},
        {"l'", opNonBreakableApostrophes, wfLower | wfPunctuation},
        {"ab'C", opNonBreakableApostrophes, wfLower | wfPunctuation | wfUpper},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        EXPECT_EQ(Shape(U(k.text), k.options), k.flags);
    }
    // Kept out of the table because its narrow strings cannot hold a lone surrogate.
    EXPECT_EQ(Shape(std::u16string(1, char16_t(0xD800))), wfOther);  // a lone surrogate
}

// The eight-units-a-step answer for spans inside a text equals the direct
// one for every span, near both ends of short and long texts, with the
// block's edges (U+03FF, U+0400, U+042F, U+0430, U+045F, U+0460) inside.
TEST(ShapeFlags, SpansInsideATextAgreeWithDirectComputation) {
    // A fixed seed gives the same texts in every run, so a failure can be repeated.
    std::mt19937 random(5);
    // The first eight lie inside the block U+0400 to U+045F, the last eight outside it; the random
    // choice below relies on this split.
    const char16_t units[] = {0x0430, 0x0431, 0x044F, 0x0410, 0x0416, 0x042F, 0x0400, 0x045F,
                              0x03FF, 0x0460, u'a',   u'Z',   u'1',   u'\'', u'.',   0x00B7};
    for (int round = 0; round < 400; ++round) {
        // Lengths from 1 to 40 give texts both shorter and longer than one step of eight units.
        const std::size_t size = 1 + random() % 40;
        std::u16string text(size, u'\u0430');
        // Mostly letters of the block, so that whole spans of them are common.
        for (char16_t& c : text) c = units[random() % 8 == 0 ? random() % std::size(units) : random() % 8];
        const char16_t* begin = text.data();
        const char16_t* end = begin + size;
        for (const char16_t* s = begin; s < end; ++s) {
            // Every non-empty span is tried, up to 820 in a text of 40 units, so each start and
            // end position meets the text's edges.
            for (const char16_t* e = s + 1; e <= end; ++e) {
                for (TOptions options : {TOptions{0}, TOptions{opNonBreakableApostrophes}}) {
                    // The first function also gets the bounds of the surrounding text, the second
                    // sees the span alone. What lies outside the span must not affect the flags.
                    ASSERT_EQ(GetShapeFlagsIn(s, e, options, begin, end), GetShapeFlags(s, e, options))
                        << testing::A(text) << " from " << (s - begin) << " to " << (e - begin);
                }
            }
        }
    }
}

TEST(ShapeFlags, SuffixSweepAgreesWithDirectComputation) {
    const std::u16string texts[] = {U("((--'AB'cd.e@f.g"), U("!!12ab\u00B7X'\u2019Y"), U("\"'\u0416a1F@@.."),
                                    U("-'ABC"), U("..0x1F")};
    for (const std::u16string& text : texts) {
        const char16_t* s = text.data();
        const char16_t* e = s + text.size();
        TShapeSuffixes suffixes;
        // One pass over the whole text prepares the answers for all its suffixes; Compute has to
        // run before FlagsFrom and NextAt are asked.
        suffixes.Compute(s, e);
        for (const char16_t* j = s; j < e; ++j) {
            // The options are given with the question and not to Compute, so one sweep must serve
            // both settings.
            for (TOptions options : {TOptions{0}, TOptions{opNonBreakableApostrophes}}) {
                SCOPED_TRACE(testing::A(text) + " from " + std::to_string(j - s));
                EXPECT_EQ(suffixes.FlagsFrom(j, options), GetShapeFlags(j, e, options));
            }
            const char16_t* at = j;
            while (at < e && *at != u'@') ++at;
            // The nearest @ at or after the position, or the end of the text if there is none. In
            // the first text the @ is at index 12, so positions 0 to 12 give 12 and later ones
            // give the end.
            EXPECT_EQ(suffixes.NextAt(j), at);
        }
    }
}

}  // namespace
}  // namespace tivrel::segment
