/*
 * Checks the character tables for single UTF-16 code units: the general category, the letter and
 * digit tests built on it, and the simple upper and lower case mappings. Hand-picked tables cover
 * the characters where an error would matter and the ends of large ranges. A final sweep over all
 * 65,536 code units then looks for mappings that lead from or to an implausible category. Failures
 * name the code unit through Hex, since many of them can't be printed.
 */
#include "platform/unicode.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tivrel::unicode {
namespace {

struct CategoryCase {
    char16_t code;
    Category category;
};

std::string Hex(char16_t c) {
    // The longest result, such as "U+FFFF", takes six characters and the closing zero, so eight
    // bytes are enough.
    char text[8];
    std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(c));
    return text;
}

TEST(UnicodeTables, CategoriesOfCharactersThatMatter) {
    // Neighbours that are easily confused stand side by side: the digit 0 is Nd but superscript
    // two is No and the Roman numeral one is Nl, and the quotation mark U+201E is an opening Ps
    // while U+201C is Pi.
    const CategoryCase cases[] = {
        {u'\0', Category::Cc},     {u'\t', Category::Cc},     {u'\x7F', Category::Cc},
        {u'A', Category::Lu},      {u'z', Category::Ll},      {u'0', Category::Nd},
        {u'9', Category::Nd},      {u'\x0660', Category::Nd}, {u'\x0966', Category::Nd},
        {u'\xFF10', Category::Nd}, {u'\x00B2', Category::No}, {u'\x2160', Category::Nl},
        {u'-', Category::Pd},      {u'\x2013', Category::Pd}, {u'.', Category::Po},
        {u'\'', Category::Po},     {u'(', Category::Ps},      {u')', Category::Pe},
        {u'\x00AB', Category::Pi}, {u'\x00BB', Category::Pf}, {u'\x201E', Category::Ps},
        {u'\x201C', Category::Pi}, {u'\x2019', Category::Pf}, {u'_', Category::Pc},
        {u' ', Category::Zs},      {u'\x00A0', Category::Zs}, {u'\x2028', Category::Zl},
        {u'\x2029', Category::Zp}, {u'\x00AD', Category::Cf}, {u'\x200D', Category::Cf},
        {u'\x0301', Category::Mn}, {u'+', Category::Sm},      {u'$', Category::Sc},
        {u'\x20AC', Category::Sc}, {u'^', Category::Sk},      {u'\x00A9', Category::So},
        {u'\x01C5', Category::Lt}, {u'\x02B0', Category::Lm}, {u'\x05D0', Category::Lo},
        // Ranges given by their first and last code point only.
        {u'\x4E00', Category::Lo}, {u'\x9FFF', Category::Lo}, {u'\xAC00', Category::Lo},
        {u'\xD7A3', Category::Lo}, {u'\xE000', Category::Co}, {u'\xF8FF', Category::Co},
        // Surrogate code units, whichever half.
        {u'\xD800', Category::Cs}, {u'\xDBFF', Category::Cs}, {u'\xDC00', Category::Cs},
        {u'\xDFFF', Category::Cs},
        // Unassigned.
        {u'\x0378', Category::Cn}, {u'\xFFFF', Category::Cn}, {u'\xFDD0', Category::Cn},
        // Serbian Cyrillic and Latin letters.
        {u'\x0402', Category::Lu}, {u'\x0452', Category::Ll}, {u'\x0408', Category::Lu},
        {u'\x0458', Category::Ll}, {u'\x0409', Category::Lu}, {u'\x0459', Category::Ll},
        {u'\x040A', Category::Lu}, {u'\x045A', Category::Ll}, {u'\x040B', Category::Lu},
        {u'\x045B', Category::Ll}, {u'\x040F', Category::Lu}, {u'\x045F', Category::Ll},
        {u'\x0410', Category::Lu}, {u'\x042F', Category::Lu}, {u'\x0430', Category::Ll},
        {u'\x044F', Category::Ll}, {u'\x0110', Category::Lu}, {u'\x0111', Category::Ll},
        {u'\x017D', Category::Lu}, {u'\x017E', Category::Ll},
    };
    for (const auto& c : cases) {
        // Compared as integers so that a failure prints the two category numbers.
        EXPECT_EQ(static_cast<int>(CategoryOf(c.code)), static_cast<int>(c.category)) << Hex(c.code);
    }
}

TEST(UnicodeTables, WholeCyrillicAlphabetIsLetters) {
    for (char16_t c = u'\x0410'; c <= u'\x042F'; ++c) {
        EXPECT_TRUE(IsUpper(c)) << Hex(c);
        // In this block a small letter stands 0x20 above its capital: U+0410 pairs with U+0430 and
        // U+042F with U+044F. The sum is an int, hence the cast back.
        EXPECT_TRUE(IsLower(static_cast<char16_t>(c + 0x20))) << Hex(c);
        EXPECT_TRUE(IsLetterOrDigit(c)) << Hex(c);
    }
    EXPECT_FALSE(IsLetter(u'1'));
    EXPECT_TRUE(IsLetterOrDigit(u'1'));
    EXPECT_FALSE(IsLetterOrDigit(u'-'));
}

struct CaseCase {
    char16_t upper;
    char16_t lower;
};

TEST(UnicodeTables, CasePairsMapBothWays) {
    // The distance between partners varies, so no single offset can pass: 0x20 for U+0410, 0x50
    // for U+0402, and 1 for U+010C.
    const CaseCase pairs[] = {
        {u'A', u'a'},           {u'Z', u'z'},           {u'\x0410', u'\x0430'}, {u'\x042F', u'\x044F'},
        {u'\x0428', u'\x0448'}, {u'\x0402', u'\x0452'}, {u'\x0408', u'\x0458'}, {u'\x0409', u'\x0459'},
        {u'\x040A', u'\x045A'}, {u'\x040B', u'\x045B'}, {u'\x040F', u'\x045F'}, {u'\x0401', u'\x0451'},
        {u'\x0110', u'\x0111'}, {u'\x010C', u'\x010D'}, {u'\x0106', u'\x0107'}, {u'\x0160', u'\x0161'},
        {u'\x017D', u'\x017E'}, {u'\x00C0', u'\x00E0'}, {u'\x0391', u'\x03B1'}, {u'\xFF21', u'\xFF41'},
    };
    for (const auto& p : pairs) {
        EXPECT_EQ(SimpleLower(p.upper), p.lower) << Hex(p.upper);
        EXPECT_EQ(SimpleUpper(p.lower), p.upper) << Hex(p.lower);
        // A letter already in the wanted case must stay as it is, so applying a mapping twice
        // changes nothing more.
        EXPECT_EQ(SimpleLower(p.lower), p.lower) << Hex(p.lower);
        EXPECT_EQ(SimpleUpper(p.upper), p.upper) << Hex(p.upper);
    }
}

TEST(UnicodeTables, CaseMapsWithoutPartnerOrOneWay) {
    // No simple mapping (ß upper-cases to "SS" only in full mapping).
    for (char16_t c : {u'\0', u'1', u'-', u'\x00DF', u'\xD800', u'\xDC00', u'\x4E00', u'\xFFFF'}) {
        // A character without a mapping comes back unchanged, which also holds for surrogate
        // halves and unassigned codes; there is no separate result for "none".
        EXPECT_EQ(SimpleLower(c), c) << Hex(c);
        EXPECT_EQ(SimpleUpper(c), c) << Hex(c);
    }
    // These mappings don't lead back: U+0130 lowers to a plain i, whose capital is the plain I.
    // Code must not assume that lowering and raising restores the original.
    EXPECT_EQ(SimpleLower(u'\x0130'), u'i');      // İ
    EXPECT_EQ(SimpleUpper(u'\x0131'), u'I');      // ı
    EXPECT_EQ(SimpleUpper(u'\x017F'), u'S');      // ſ
    EXPECT_EQ(SimpleUpper(u'\x00B5'), u'\x039C'); // µ
    // The title-case letter U+01C5 lies between its capital U+01C4 and its small form U+01C6, so
    // it is the one character here that moves both ways.
    EXPECT_EQ(SimpleLower(u'\x01C5'), u'\x01C6'); // ǅ
    EXPECT_EQ(SimpleUpper(u'\x01C5'), u'\x01C4');
}

TEST(UnicodeTables, CaseMapsStayWithinLetters) {
    // Every mapping leads from a letter to a letter; nothing else moves.
    for (unsigned u = 0; u <= 0xFFFF; ++u) {
        const auto c = static_cast<char16_t>(u);
        for (char16_t mapped : {SimpleLower(c), SimpleUpper(c)}) {
            if (mapped == c) continue;
            // Besides letters, some other characters have case partners: Roman numerals (Nl),
            // circled letters (So) and the combining iota U+0345 (Mn).
            ASSERT_TRUE(IsLetter(c) || CategoryOf(c) == Category::Nl || CategoryOf(c) == Category::So ||
                        CategoryOf(c) == Category::Mn)
                << Hex(c);
            // A result that is a surrogate or an unassigned code would point to a damaged table or
            // a wrong offset.
            ASSERT_NE(CategoryOf(mapped), Category::Cs) << Hex(c);
            ASSERT_NE(CategoryOf(mapped), Category::Cn) << Hex(c);
        }
    }
}

}  // namespace
}  // namespace tivrel::unicode
