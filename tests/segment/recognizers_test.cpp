// The recognizers one by one: how far each reads, and the class and code it
// reports. An end of 0 means "not recognized" (the recognizer returns s).
#include <gtest/gtest.h>

#include <functional>

#include "segment/recognizers.h"
#include "segment/special_token.h"
#include "token_helpers.h"

namespace tivrel::segment {
namespace {

using testing::U;
using W = TQmLWord;

using Recognizer = std::function<const char16_t*(const char16_t*, const char16_t*, TWordClass&, std::uint16_t&)>;

// The text is UTF-8 while the end counts UTF-16 code units after conversion, so the two differ
// outside ASCII: the mask with three Cyrillic letters below takes 8 bytes but has an end of 5.
struct Case {
    const char* text;
    int end;  // code units read; 0 = not recognized
    // Stays 0 in rows where Check does not compare it: texts that are not recognized, and numbers.
    std::uint16_t code = 0;
};

// Runs one recognizer over a table of texts. All rows of a table share the expected class, so a
// recognizer that reports several classes would need a call for each.
void Check(const char* aName, const Recognizer& aScan, TWordClass aClass, std::initializer_list<Case> aCases) {
    for (const Case& k : aCases) {
        // Must live as long as r: both r and text.data() point into this buffer, and their
        // difference gives the end only while they share it.
        const std::u16string text = U(k.text);
        SCOPED_TRACE(std::string(aName) + " on \"" + k.text + "\"");
        // Starts as a class no table expects, so a recognizer that moves forward but forgets to
        // set the class fails the comparison below.
        TWordClass cls = W::wcUnknown;
        std::uint16_t code = 0;
        const char16_t* r = aScan(text.data(), text.data() + text.size(), cls, code);
        EXPECT_EQ(r - text.data(), k.end);
        // After a refusal the class and code are left unchecked, so a recognizer may leave them as
        // they were or overwrite them.
        if (k.end != 0) {
            EXPECT_EQ(cls, aClass);
            // The number scans are wrapped in lambdas that ignore the code parameter, so there is
            // nothing to compare for them.
            if (aClass != W::wcNumber) {
                EXPECT_EQ(code, k.code);
            }
        }
    }
}

TEST(Recognizers, IPv4) {
    Check("ScanIPv4", ScanIPv4, W::wcOther,
          {{"1.2.3.4", 7, okIPv4},       {"255.255.255.255", 15, okIPv4}, {"01.02.03.04", 11, okIPv4},
           {"256.1.1.1", 0},             {"1.2.3.2550", 0},               {"1.2.3", 0},
           {"1.2.3.4.5", 0},             {"1.2.3.4.", 0},                 {"1..2.3", 0},
           {".1.2.3.4", 0},              {"10.0.0.0/32", 11, okIPv4},     {"10.0.0.0/033", 8, okIPv4},
           {"10.0.0.0/33", 8, okIPv4},   {"10.0.0.0/", 8, okIPv4},        {"10.0.0.0/8x", 10, okIPv4},
           {"10.0.0.0/99999999999999", 8, okIPv4}, {"1.2.3.4x", 7, okIPv4}});
}

TEST(Recognizers, GroupedNumbers) {
    // Adapts the scan to the common signature. The decimal sign comes first and the grouping sign
    // second; the code parameter is unnamed because this scan reports only a class.
    const auto dot = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t&) {
        return ScanGroupedNumber(s, e, u'.', u',', c);
    };
    const auto comma = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t&) {
        return ScanGroupedNumber(s, e, u',', u'.', c);
    };
    // A group needs exactly three digits, so "1,50" and "1,5000" are refused outright instead of
    // being read up to the comma. An exponent that cannot be completed is given back: "1e+" ends
    // at 1, and so does "1e1,00", whose exponent has a broken group, while "1,000e1,000" is read
    // to its end.
    Check("decimal point", dot, W::wcNumber,
          {{"1,000.5", 7},    {"1,000,000", 9}, {"12,3456", 0},  {"1,50", 0},    {"1,5000", 0},
           {"1.5", 3},        {".5", 2},        {".", 1},        {",", 0},       {"1,", 0},
           {"1e5", 3},        {"1.5E-3", 6},    {"1e+", 1},      {"1e", 1},      {"e5", 0},
           {"1,000e1,000", 11}, {"1e1,00", 1},  {"1.5.6", 3},    {"12a", 2}});
    // With the signs swapped "12,3456" is a plain fraction and reads 7, although it was refused
    // above, and "1.5" is now a group that is too short.
    Check("decimal comma", comma, W::wcNumber,
          {{"1.000,5", 7}, {"1,50", 4}, {"12,3456", 7}, {"1.000.000", 9}, {"1.5", 0}});
}

// This scan knows no grouping sign, so a foreign separator ends the number instead of refusing it:
// "1,5" with a decimal point reads 1.
TEST(Recognizers, PlainNumbers) {
    const auto dot = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t&) {
        return ScanPlainNumber(s, e, u'.', c);
    };
    const auto comma = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t&) {
        return ScanPlainNumber(s, e, u',', c);
    };
    // A hexadecimal prefix without digits is refused; it does not fall back to reading the "0". A
    // decimal sign with no digits after it is kept only when an exponent follows: "3." ends at 1,
    // but "1.e5" at 4.
    Check("decimal point", dot, W::wcNumber,
          {{"0x1F", 4}, {"0X1F", 4}, {"0x", 0}, {"0xG", 0}, {"0x1Fz", 4}, {"42", 2}, {"3.14", 4},
           {"3.", 1},   {".5", 2},   {"1e5", 3}, {"1.e5", 4}, {"1e", 1}, {"1E+10", 5}, {"1e5.5", 5},
           {"abc", 0},  {"1,5", 1}});
    Check("decimal comma", comma, W::wcNumber, {{"1,5", 3}, {"1.5", 1}, {"0x1f", 4}});
}

TEST(Recognizers, Versions) {
    Check("ScanVersion", ScanVersion, W::wcOther,
          {{"1.2", 3, okVersion},       {"1.2.3.4.5", 9, okVersion}, {"256.1.1.1", 9, okVersion},
           {"1.2.3.4.", 7, okVersion},  {"1.2(345)", 8, okVersion},  {"1.2.3(4)", 8, okVersion},
           {"1.2(x)", 3, okVersion},    {"1.2()", 3, okVersion},     {"1.2(3", 3, okVersion},
           {"1.2.(3)", 3, okVersion},   {"1.", 0},                   {"1", 0},
           {".1.2", 0},                 {"a.1", 0}});
}

TEST(Recognizers, UrisWithScheme) {
    const auto scan = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t& code) {
        return ScanURI(s, e, true, code, c);
    };
    const char* full = "https://user@example.com:8080/path/to?q=1&r=2#frag";
    Check("ScanURI", scan, W::wcOther,
          {{full, 50, okURI},
           {"http://example.com", 18, okURI},
           {"http://example.com/", 19, okURI},
           {"http://example.com/a/", 21, okURI},
           {"http://example.com/a?q#f", 24, okURI},
           {"http://example.com?q", 0},  // a query needs a path segment first
           {"http://example.com/?q", 0},
           {"http://example.com//a", 0},
           {"http://example.com/a//b", 0},
           {"http://example.com>", 0},
           {"http://example.com/a>", 20, okURI},
           {"http://[::1]:80/x", 17, okURI},
           {"http://[::1", 0},
           {"http://:80", 0},
           {"http://host:", 0},
           {"http://host:x", 0},
           {"http://ex%41mple.com", 20, okURI},
           {"http://ex%4", 0},
           {"urn:isbn:0451450523", 19, okURI},
           {"mailto:john@example.com", 23, okURI},
           {"Note:text", 9, okURI},
           {"Note:", 0},
           {"Note: text", 0},
           {"1http://x", 0},
           {"a+b-c.d:x", 9, okURI},
           {"e.g.", 0}});
}

TEST(Recognizers, UrisWithoutScheme) {
    const auto scan = [](const char16_t* s, const char16_t* e, TWordClass& c, std::uint16_t& code) {
        return ScanURI(s, e, false, code, c);
    };
    // Without a scheme the text must open with a user or host part, so a bare path is refused. The
    // part before the "@" may hold a colon.
    Check("ScanURI", scan, W::wcOther,
          {{"user@example.com", 16, okURI}, {"example.com/path", 16, okURI}, {"a:b@host", 8, okURI}, {"/x", 0}});
}

TEST(Recognizers, EmailAddresses) {
    Check("ScanEmail", static_cast<const char16_t* (*)(const char16_t*, const char16_t*, TWordClass&, std::uint16_t&)>(ScanEmail),
          W::wcOther,
          {{"john.doe@example.com", 20, okURI}, {"john@example.com.", 17, okURI}, {"a@b.c/path?x", 12, okURI},
           {"@example.com", 0},                 {"john@.com", 0},                  {"john@example", 0},
           {"john@ex@ample.com", 0},            {"john@example.com>", 0}});
}

TEST(Recognizers, HostNames) {
    Check("ScanHostURI", ScanHostURI, W::wcOther,
          {{"www.example.com", 15, okURI}, {"ftp.example.org/pub", 19, okURI}, {"smtp.x.y", 8, okURI},
           {"mail.google.com", 15, okURI}, {"webmail.x.y", 11, okURI},       {"WWW.example.com", 0},
           {"wwwexample.com", 0},          {"www.", 4, okURI}});
}

TEST(Recognizers, FileMasksExtensionsEntities) {
    // The mask stops at a second dot: "*.tar.gz" reads 5, which is "*.tar".
    Check("ScanFileMask", ScanFileMask, W::wcOther,
          {{"*.txt", 5, okFileName}, {"*.tar.gz", 5, okFileName}, {"*.\u0434\u043E\u0446", 5, okFileName},
           {"*.*", 0}, {"*.", 0}, {"*txt", 0}});
    Check("ScanExtension", ScanExtension, W::wcOther,
          {{".txt", 4, okExtension}, {".7z", 3, okExtension}, {".txt.", 4, okExtension}, {".", 0}, {"..", 0}});
    // The semicolon is required and only a lower-case x marks a hexadecimal number. Without the
    // "#", "&x41;" passes as a name.
    Check("ScanXMLEntity", ScanXMLEntity, W::wcOther,
          {{"&amp;", 5, okXMLEntity}, {"&#169;", 6, okXMLEntity}, {"&#xA9;", 6, okXMLEntity},
           {"&x41;", 5, okXMLEntity}, {"&amp;x", 5, okXMLEntity}, {"&#XA9;", 0}, {"&amp", 0},
           {"&;", 0}, {"&#;", 0}, {"&#x;", 0}, {"&#12a;", 0}});
}

TEST(Recognizers, Signs) {
    // Longer signs are tried before shorter ones. "=>" is no sign of its own, so only its "=" is
    // read. ASCII and typographic spellings share a code, as "<>" and U+2260 do.
    Check("ScanSign", ScanSign, W::wcSymbol,
          {{"...", 3, sgEllipsis},   {"..", 0},                {"<>", 2, sgNotEqual},     {"<=", 2, sgLessOrEqual},
           {">=", 2, sgGreaterOrEqual}, {"==", 2, sgEqual},    {"=>", 1, sgEqual},        {"=", 1, sgEqual},
           {"<", 1, sgLess},         {">", 1, sgGreater},      {"\u2260", 1, sgNotEqual}, {"\u2264", 1, sgLessOrEqual},
           {"\u2265", 1, sgGreaterOrEqual}, {"\u2248", 1, sgApproximately}, {"\u2261", 1, sgIdentical},
           {"/", 1, sgDivision},     {"\u2215", 1, sgDivision}, {"\u00F7", 1, sgDivision}, {"-", 1, sgMinus},
           {"\u2212", 1, sgMinus},   {"\u2310", 1, sgNegation}, {"\u00B1", 1, sgPlusMinus}, {"\u221E", 1, sgInfinity},
           {"*", 1, sgMultiplication}, {"+", 1, sgPlus},       {"+5", 1, sgPlus},         {"a", 0}});
}

// The chain: which recognizer wins, and what it hands out.
TEST(SpecialTokenChain, CaseTable) {
    // The meaning of the flags depends on the class: character flags for words and numbers, an
    // "ok" or "sg" code for the others.
    struct ChainCase {
        const char* text;
        int end;  // 0 = nothing recognized
        TWordClass cls;
        std::uint16_t flags;
    };
    // The character flags describe the whole text, not just the part read: "50%" ends at 2 but
    // still carries wfPunctuation. "12,3456" fails with a decimal point and is then read whole
    // with a decimal comma.
    const ChainCase cases[] = {
        {"123", 3, W::wcNumber, wfDigit},
        {"3.14", 4, W::wcNumber, wfDigit | wfPunctuation},
        {"1,000.5", 7, W::wcNumber, wfDigit | wfPunctuation},
        {"1.000,5", 7, W::wcNumber, wfDigit | wfPunctuation},
        {"1,50", 4, W::wcNumber, wfDigit | wfPunctuation},
        {"12,3456", 7, W::wcNumber, wfDigit | wfPunctuation},
        {"1,5,", 1, W::wcNumber, wfDigit | wfPunctuation},  // steps 2 and 3 stop before a separator
        {".5", 2, W::wcNumber, wfDigit | wfPunctuation},
        {"1.2.3.4", 7, W::wcOther, okIPv4},
        {"10.0.0.0/33", 8, W::wcOther, okIPv4},
        {"256.1.1.1", 9, W::wcOther, okVersion},
        {"1.2.3.4.5", 9, W::wcOther, okVersion},
        {"1.2.3.4.", 7, W::wcOther, okVersion},
        {"0x1F", 4, W::wcNumber, wfDigit | wfLower | wfUpper},
        {"0x", 0, W::wcWord, wfDigit | wfLower},
        {"50%", 2, W::wcNumber, wfDigit | wfPunctuation},
        {"12ab", 0, W::wcWord, wfDigit | wfLower | wfXDigit | wfHexa},
        {"Note:text", 9, W::wcOther, okURI},
        {"Note:", 0, W::wcWord, wfCapitalized | wfLower | wfPunctuation},
        {"e.g.", 0, W::wcWord, wfLower | wfPunctuation},
        {"a@b.com", 7, W::wcOther, okURI},
        {"www.x.com", 9, W::wcOther, okURI},
        {"*.txt", 5, W::wcOther, okFileName},
        {".txt", 4, W::wcOther, okExtension},
        {".txt,", 4, W::wcOther, okExtension},
        {"&amp;x", 5, W::wcOther, okXMLEntity},
        {"<=", 2, W::wcSymbol, sgLessOrEqual},
        {"=>", 1, W::wcSymbol, sgEqual},
        {"+5", 1, W::wcSymbol, sgPlus},
        {"-5", 1, W::wcSymbol, sgMinus},
        {"ab", 0, W::wcWord, wfLower | wfXDigit | wfHexa},
        {"", 0, W::wcWord, 0},
    };
    for (const ChainCase& k : cases) {
        SCOPED_TRACE(k.text);
        const std::u16string text = U(k.text);
        TWordClass cls = W::wcWord;
        // No row expects this value, so the chain has to write the flags even when it recognizes
        // nothing, including for the empty text.
        std::uint16_t flags = 0xFFFF;
        const char16_t* r = ScanSpecialToken(text.data(), text.data() + text.size(), cls, 0, flags);
        EXPECT_EQ(r - text.data(), k.end);
        // Unlike in Check, the class and flags are compared for an end of 0 too, because the chain
        // also describes plain words.
        EXPECT_EQ(cls, k.cls);
        EXPECT_EQ(flags, k.flags);
    }
}

}  // namespace
}  // namespace tivrel::segment
