/*
 * Checks the upper and lower case mappings, both invariant and for the user's locale. The expected
 * results come from paired Serbian alphabets, from the tables in unicode.h and from characters
 * that must pass through unchanged. The mappings are expected to give one code unit for each one
 * they take, so positions in the text stay valid.
 */
#include "platform/text.h"
#include "platform/unicode.h"

#include <gtest/gtest.h>

namespace tivrel::platform {
namespace {

const std::u16string kSerbianUpper = u"АБВГДЂЕЖЗИЈКЛЉМНЊОПРСТЋУФХЦЧЏШ ABCČĆDĐEFGHIJKLMNOPRSŠTUVZŽ 123-.";
const std::u16string kSerbianLower = u"абвгдђежзијклљмнњопрстћуфхцчџш abcčćdđefghijklmnoprsštuvzž 123-.";

TEST(CaseMap, SerbianAlphabetsInEveryMapping) {
    EXPECT_EQ(LowerInvariant(kSerbianUpper), kSerbianLower);
    EXPECT_EQ(UpperInvariant(kSerbianLower), kSerbianUpper);
    EXPECT_EQ(LowerUser(kSerbianUpper), kSerbianLower);
    EXPECT_EQ(UpperUser(kSerbianLower), kSerbianUpper);
    EXPECT_EQ(LowerInvariant(u""), u"");
    EXPECT_EQ(UpperUser(u""), u"");
}

TEST(CaseMap, InvariantMappingAgreesWithTheTablesOnCyrillicAndLatin) {
    // The tokenizer's tables and the system's mapping must agree, or keys
    // and classification would drift apart between builds.
    std::u16string text;
    // The range also covers the punctuation between "Z" and "a", which must stay unchanged.
    for (char16_t c = u'A'; c <= u'z'; ++c) text.push_back(c);
    for (char16_t c = u'\x00C0'; c <= u'\x017F'; ++c) text.push_back(c);
    for (char16_t c = u'\x0400'; c <= u'\x045F'; ++c) text.push_back(c);
    const std::u16string lower = LowerInvariant(text);
    const std::u16string upper = UpperInvariant(text);
    // The loop below pairs characters by index. A mapping that expanded ß to "SS" would shift
    // everything after it, so unequal lengths stop the test here.
    ASSERT_EQ(lower.size(), text.size());
    ASSERT_EQ(upper.size(), text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\x0130' || text[i] == u'\x0131' || text[i] == u'\x017F') continue;  // below
        EXPECT_EQ(lower[i], unicode::SimpleLower(text[i])) << static_cast<unsigned>(text[i]);
        EXPECT_EQ(upper[i], unicode::SimpleUpper(text[i])) << static_cast<unsigned>(text[i]);
    }
}

TEST(CaseMap, InvariantMappingKeepsLettersThatWouldBecomeAscii) {
    // İ, ı, ſ and the Kelvin sign stay as they are, as on Windows.
    const std::u16string text = u"\u0130\u0131\u017F\u212A";
    EXPECT_EQ(LowerInvariant(text), text);
    EXPECT_EQ(UpperInvariant(text), text);
    EXPECT_EQ(LowerInvariant(u"I\u0130"), u"i\u0130");
}

TEST(CaseMap, CodeUnitsOutsideLettersAreKept) {
    // The length is given because the text contains a NUL, which would end it early if it were
    // read as a terminated string.
    const std::u16string text(u"\xD800x\xDC00\0\uFFFF", 5);
    EXPECT_EQ(LowerInvariant(text), std::u16string(u"\xD800x\xDC00\0\uFFFF", 5));
    EXPECT_EQ(UpperInvariant(text), std::u16string(u"\xD800X\xDC00\0\uFFFF", 5));
}

}  // namespace
}  // namespace tivrel::platform
