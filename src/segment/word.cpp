/*
 * Works out a token's flags from its text and puts class and flags into words. SetFlags reads the
 * token's span from the segment and, by the class the token already has, collects white-space
 * bits, tries the special tokens or looks up a sign; a special token may also change the class.
 * The text methods then read the stored fields. FFlags has a meaning only together with FClass: a
 * set of bits for white space, words and numbers, but a single code for symbols and others.
 */
#include "segment/word.h"

#include <algorithm>
#include <array>

#include "segment/recognizers.h"
#include "segment/shape_flags.h"
#include "segment/sign_table.h"
#include "segment/special_token.h"
#include "segment/word_list.h"

namespace tivrel::segment {
namespace {

// The bits add up over the text: a space and a tab give 0x3, a carriage return with a line feed
// just 0x4, an empty text 0.
std::uint16_t WhiteSpaceFlags(std::u16string_view aText) {
    std::uint16_t flags = 0;
    for (char16_t c : aText) {
        if (c == u' ')
            flags |= wsSpace;
        else if (c == u'\t')
            flags |= wsTab;
        else if (c == u'\n' || c == u'\r')
            flags |= wsNewLine;
        else
            flags |= wsOther;
    }
    return flags;
}

// The entry at index i names bit 1 << i, so the order must follow the ws constants, and that of
// kShapeNames the wf constants.
constexpr std::array<std::u16string_view, 4> kWhiteSpaceNames = {u"Space", u"Tab", u"NewLine", u"Other"};
constexpr std::array<std::u16string_view, 12> kShapeNames = {
    u"Capitalized", u"Upper", u"Lower", u"Digit", u"XDigit", u"Punctuation",
    u"Separator", u"Symbol", u"Hexa", u"Abbreviation", u"UpperApostrophed", u"Other"};

std::u16string_view KindText(std::uint16_t aCode) {
    constexpr std::array<std::u16string_view, 7> kKinds = {u"IPv4", u"URI", u"Version", u"FileName",
                                                           u"Extension", u"XMLEntity", u""};
    constexpr std::array<std::u16string_view, 7> kTypes = {u"Country", u"Region", u"City", u"Acronym",
                                                           u"Name", u"Organisation", u"Product"};
    if (aCode >= 1 && aCode <= 6) return kKinds[aCode - 1];
    if (aCode >= 101 && aCode <= 107) return kTypes[aCode - 101];
    return {};
}

// Joins the names of the set bits with '+', lowest bit first: for a word 0x5 gives
// "Capitalized+Lower". Bits from N upward are ignored.
template <std::size_t N>
void AppendBitNames(std::u16string& aOut, std::uint16_t aBits, const std::array<std::u16string_view, N>& aNames) {
    for (std::size_t i = 0; i < N; ++i) {
        if ((aBits & (1u << i)) == 0) continue;
        if (!aOut.empty()) aOut += u'+';
        aOut += aNames[i];
    }
}

}  // namespace

// The order follows TSignCode, shifted by one: sgEllipsis, 16, reads kTexts[15]. sgNone and codes
// above 16 give an empty text.
std::u16string_view SignCodeText(std::uint16_t aCode) {
    constexpr std::array<std::u16string_view, 16> kTexts = {
        u"=", u"\u2260", u"<", u"\u2264", u">", u"\u2265", u"\u2248", u"\u2261",
        u"/", u"-",      u"\u2310", u"\u00B1", u"\u221E", u"x", u"+", u"\u2026"};
    return aCode >= 1 && aCode <= kTexts.size() ? kTexts[aCode - 1] : std::u16string_view{};
}

void TQmLWord::SetFlags(std::u16string_view aSegment, TOptions aOptions) {
    FFlags = 0;
    const std::u16string_view text = TextIn(aSegment);
    const char16_t* s = text.data();
    const char16_t* e = s + text.size();
    switch (FClass) {
    case wcWhiteSpace:
        FFlags = WhiteSpaceFlags(text);
        break;
    case wcWord: {
        // The token's class and flags change only when a special token covers
        // all of it; one that ends inside is split off later.
        const std::uint16_t shape = GetShapeFlags(s, e, aOptions);
        // Locals take the result because a match that ends inside the token must leave its class
        // alone.
        TWordClass cls = wcWord;
        std::uint16_t flags = 0;
        // An empty token is ruled out first: there s equals e, and a scan that found nothing would
        // look like a full match.
        if (s != e && ScanSpecialToken(s, e, shape, nullptr, cls, flags) == e) {
            FClass = cls;
            FFlags = flags;
        } else {
            FFlags = shape;
        }
        break;
    }
    case wcSymbol: {
        TWordClass cls = wcSymbol;
        std::uint16_t code = 0;
        if (ScanSign(s, e, cls, code) == e && s != e) FFlags = code;
        break;
    }
    default:
        break;
    }
}

std::u16string TQmLWord::ClassAsString() const {
    switch (FClass) {
    case wcWhiteSpace: return u"WhiteSpace";
    case wcWord: return u"Word";
    case wcTag: return u"Tag";
    case wcNumber: return u"Number";
    case wcSymbol: return u"Symbol";
    case wcPunctuation: return u"Punctuation";
    case wcOther: return u"Other";
    default: return u"Unknown";
    }
}

std::u16string TQmLWord::FlagsAsString() const {
    std::u16string out;
    bool sign = false;
    switch (FClass) {
    case wcWhiteSpace:
        AppendBitNames(out, FFlags, kWhiteSpaceNames);
        break;
    case wcWord:
    case wcNumber:
        AppendBitNames(out, FFlags, kShapeNames);
        break;
    case wcSymbol:
        out = SignCodeText(FFlags);
        sign = !out.empty();
        break;
    case wcOther:
        out = KindText(FFlags);
        break;
    default:
        break;
    }
    // A sign is followed directly, "=ParagraphEnd", while other names get a plus,
    // "Lower+ParagraphEnd".
    if ((FExtraFlags & xfParagraphEnd) != 0) {
        if (!out.empty() && !sign) out += u'+';
        out += u"ParagraphEnd";
    }
    return out.empty() ? u"Unknown" : out;
}

std::u16string TQmLWord::GetText(std::u16string_view aSegment) const { return std::u16string(TextIn(aSegment)); }

std::u16string TQmLWord::GetText(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen) const {
    const std::u16string_view text = TextIn(aSegment);
    if (aLen <= 0) return {};
    // Positions below 1 count as 1 and aLen is not shortened for them. For "abcde", aPos 2 and
    // aLen 3 give from = 1 and "bcd".
    const std::size_t from = aPos < 1 ? 0 : static_cast<std::size_t>(aPos) - 1;
    // substr throws for a start beyond the text, so such a start is answered here; a length that
    // runs over the end is clipped by substr.
    if (from >= text.size()) return {};
    return std::u16string(text.substr(from, static_cast<std::size_t>(aLen)));
}

}  // namespace tivrel::segment
