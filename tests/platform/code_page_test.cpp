/*
 * Checks conversion between UTF-16 and bytes, for numbered code pages, the system's ANSI page and
 * UTF-8. Valid text is expected to survive both directions with exact bytes. Input that cannot be
 * converted is expected to leave a replacement in its place and its neighbours intact, with the
 * number of replacements fixed by the tests for UTF-8.
 */
#include "platform/text.h"

#include <gtest/gtest.h>

#include <string>

namespace tivrel::platform {
namespace {

// A row is checked in both directions, so its text may hold only characters that the code page can
// represent.
struct RoundTrip {
    unsigned codePage;
    std::u16string text;
    std::string bytes;
};

// Byte values from the code pages' published tables.
const RoundTrip kRoundTrips[] = {
    {1251, u"Ђак џеп Љ њ Ћ ј", "\x80\xE0\xEA \x9F\xE5\xEF \x8A \x9C \x8E \xBC"},
    {1251, u"АБВ абв ЯЁ", "\xC0\xC1\xC2 \xE0\xE1\xE2 \xDF\xA8"},
    {28595, u"Ђак џеп", "\xA2\xD0\xDA \xFF\xD5\xDF"},
    {20866, u"Привет", "\xF0\xD2\xC9\xD7\xC5\xD4"},
    {1252, u"Caf\u00E9 \u20AC", "Caf\xE9 \x80"},
    {28591, u"Caf\u00E9", "Caf\xE9"},
    {kUtf8CodePage, u"Ђорђе", "\xD0\x82\xD0\xBE\xD1\x80\xD1\x92\xD0\xB5"},
    {kUtf8CodePage, u"a\u20ACb", "a\xE2\x82\xAC" "b"},
    {kUtf8CodePage, u"\U0001F600", "\xF0\x9F\x98\x80"},
    {kUtf8CodePage, u"", ""},
    {1251, u"", ""},
};

TEST(CodePage, RoundTripsThroughPublishedBytes) {
    for (const auto& c : kRoundTrips) {
        SCOPED_TRACE(c.codePage);
        EXPECT_TRUE(IsCodePageSupported(c.codePage));
        EXPECT_EQ(ToCodePage(c.codePage, c.text), c.bytes);
        EXPECT_EQ(FromCodePage(c.codePage, c.bytes), c.text);
    }
}

TEST(CodePage, MissingCharactersBecomeQuestionMarks) {
    // KOI8-R has no Serbian letters; CP1252 no Cyrillic at all.
    EXPECT_EQ(ToCodePage(20866, u"Ђак"), "?\xC1\xCB");
    EXPECT_EQ(ToCodePage(1252, u"ш1"), "?1");
    // No look-alike either: Č must not turn into C.
    EXPECT_EQ(ToCodePage(1252, u"\u010Ca"), "?a");
    // Like Windows, one mark for each half of a pair outside the code page.
    EXPECT_EQ(ToCodePage(1251, u"a\U0001F600b"), "a??b");
}

TEST(CodePage, UndecodableBytesDoNotSwallowTheirNeighbours) {
    // 0x98 is the one byte that CP1251 leaves unassigned.
    const std::u16string text = FromCodePage(1251, "\xC0\x98\xC1");
    // One unit for each byte: the unassigned byte takes a place of its own. The size is asserted
    // first because the lines below index the text.
    ASSERT_EQ(text.size(), 3u);
    EXPECT_EQ(text[0], u'А');
    // What the byte turns into is left open; it just must not be the letter that follows.
    EXPECT_NE(text[1], u'Б');
    EXPECT_EQ(text[2], u'Б');
}

TEST(CodePage, AnsiIsTheSystemCodePage) {
    const unsigned ansi = AnsiCodePage();
    EXPECT_NE(ansi, 0u);
    EXPECT_TRUE(IsCodePageSupported(kAnsiCodePage));
    // ASCII text, so that the result does not depend on which ANSI code page the system uses.
    const std::u16string text = u"Text 123";
    EXPECT_EQ(ToAnsi(text), ToCodePage(ansi, text));
    EXPECT_EQ(FromAnsi("Text 123"), text);
}

TEST(CodePage, UnknownCodePageIsUnsupported) {
    EXPECT_FALSE(IsCodePageSupported(12345));
    EXPECT_FALSE(IsCodePageSupported(9999));
}

// These rows are checked in the decoding direction only, since a replacement character does not
// tell which bytes it stood for.
struct Utf8Case {
    const char* name;
    std::string bytes;
    std::u16string text;
};

TEST(Utf8, InvalidInputDecodesToReplacementPerMaximalSubpart) {
    // A cut-off but so far valid sequence counts as one error: E2 82 at the end gives one U+FFFD.
    // In E0 80 AF the 80 may not follow E0, so no two bytes belong together and each gives its
    // own, three in all.
    const Utf8Case cases[] = {
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"lead without continuation", "\xC3(", u"\uFFFD("},
        {"truncated at the end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ascii", "\xF0\x9F\x98z", u"\uFFFDz"},
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three bytes", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead bytes", "\xFE\xFF", u"\uFFFD\uFFFD"},
        {"last valid code point", "\xF4\x8F\xBF\xBF", u"\U0010FFFF"},
        {"noncharacter is valid", "\xEF\xBF\xBF", u"\uFFFF"},
        {"embedded NUL", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FromUtf8(c.bytes), c.text) << c.name;
    }
}

TEST(Utf8, LoneSurrogatesEncodeAsReplacement) {
    const std::string replacement = "\xEF\xBF\xBD";
    EXPECT_EQ(ToUtf8(u"a\xD800" u"b"), "a" + replacement + "b");
    EXPECT_EQ(ToUtf8(u"a\xDC00"), "a" + replacement);
    EXPECT_EQ(ToUtf8(u"\xD83D"), replacement);
    EXPECT_EQ(ToUtf8(u"\xDE00\xD83D"), replacement + replacement);  // pair in the wrong order
    // The first D83D is followed by another high surrogate and is therefore alone; the second
    // pairs with DE00 and encodes as four bytes.
    EXPECT_EQ(ToUtf8(u"\xD83D\xD83D\xDE00"), replacement + "\xF0\x9F\x98\x80");
}

TEST(Utf8, EveryBmpCharacterRoundTrips) {
    std::u16string all;
    // The counter is wider than 16 bits, because a char16_t would wrap to 0 after 0xFFFF and the
    // loop would not end. Surrogates are left out, as they would come back as U+FFFD.
    for (unsigned u = 1; u <= 0xFFFF; ++u) {
        if (u < 0xD800 || u > 0xDFFF) all.push_back(static_cast<char16_t>(u));
    }
    const std::string bytes = ToUtf8(all);
    // 127 characters of one byte, 1,920 of two, and 63,488 of three less the 2,048 surrogates: 127
    // + 3,840 + 184,320 = 188,287 bytes.
    EXPECT_EQ(bytes.size(), 0x7Fu + 0x780u * 2 + (0xF800u - 0x800u) * 3);
    EXPECT_EQ(FromUtf8(bytes), all);
}

}  // namespace
}  // namespace tivrel::platform
