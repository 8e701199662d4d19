#include "segment/shape_flags.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "segment/char_classes.h"
#include "segment/word.h"

namespace tivrel::segment {
namespace {

constexpr char16_t kMiddleDot = 0x00B7;

// The shape bit of one character that is not an ASCII digit; an upper-case
// letter counts as wfUpper here, the caller turns it into wfCapitalized at
// the first position.
constexpr std::uint16_t NonDigitBit(char16_t c, Category k, bool aSeparator) {
    if (k == Category::Ll) return wfLower;
    if (k == Category::Lu) return wfUpper;
    if (IsPunctuationCategory(k)) return c == kMiddleDot ? 0 : wfPunctuation;
    if (aSeparator) return wfSeparator;
    if (IsSymbolCategory(k)) return wfSymbol;
    return wfOther;
}

// What one character gives a shape, packed so that a span's characters are
// simply or-ed together: its bit (as a character that is not the first)
// and whether it is not a decimal, and not a hexadecimal, digit.
constexpr std::uint32_t kNotDigit = 0x10000;
constexpr std::uint32_t kNotHex = 0x20000;

// ASCII (which most texts and all markup use) and the basic Cyrillic
// letters (U+0400 to U+045F, as CategoryOfChar answers them) in one table;
// the characters between them are 0, a value no character's shape has.
constexpr std::array<std::uint32_t, 0x0460> kCommonShapes = [] {
    std::array<std::uint32_t, 0x0460> shapes{};
    for (char16_t c = 0; c < 0x80; ++c) {
        const bool digit = IsDigitChar(c);
        const bool hex = digit || (c >= u'A' && c <= u'F') || (c >= u'a' && c <= u'f');
        shapes[c] = (digit ? wfDigit : NonDigitBit(c, detail::AsciiCategory(c), c == u' ')) |
                    (digit ? 0 : kNotDigit) | (hex ? 0 : kNotHex);
    }
    for (char16_t c = 0x0400; c < shapes.size(); ++c) shapes[c] = (c < 0x0430 ? wfUpper : wfLower) | kNotDigit | kNotHex;
    return shapes;
}();

// Out of line, so that the loops over common characters stay small.
[[gnu::noinline]] std::uint32_t RareShapeOf(char16_t c) {
    return NonDigitBit(c, CategoryOfChar(c), IsSeparatorChar(c)) | kNotDigit | kNotHex;
}

std::uint32_t ShapeOf(char16_t c) {
    if (c < kCommonShapes.size())
        if (const std::uint32_t shape = kCommonShapes[c]; shape != 0) return shape;
    return RareShapeOf(c);
}

std::uint16_t CharBits(char16_t c, bool aFirst) {
    const auto bit = static_cast<std::uint16_t>(ShapeOf(c));
    return aFirst && bit == wfUpper ? wfCapitalized : bit;
}

bool IsApostrophe(char16_t c) { return c == 0x0027 || c == 0x2019; }

std::uint16_t Finish(std::uint16_t aBits, bool aAllDigits, bool aAllHex) {
    // wfHexa (with wfXDigit) only when every character is a hexadecimal digit
    // and at least one is not a decimal digit.
    if (aAllHex && !aAllDigits) aBits |= wfHexa | wfXDigit;
    return aBits;
}

}  // namespace

std::uint16_t CharShapeBit(char16_t c) { return CharBits(c, false); }

std::uint16_t GetShapeFlags(const char16_t* s, const char16_t* e, TOptions aOptions) {
    std::uint32_t all = 0;
    if (s < e) {
        const std::uint32_t first = ShapeOf(*s);
        all = (first & 0xFFFF) == wfUpper ? (first & ~std::uint32_t{wfUpper}) | wfCapitalized : first;
        for (const char16_t* p = s + 1; p < e; ++p) all |= ShapeOf(*p);
    }
    auto bits = static_cast<std::uint16_t>(all);
    const bool allDigits = (all & kNotDigit) == 0;
    const bool allHex = (all & kNotHex) == 0;
    bits = Finish(bits, allDigits, allHex);
    if (e - s > 2 && HasOption(aOptions, opNonBreakableApostrophes) && IsApostrophe(s[1])) {
        bool lower = false;
        for (const char16_t* p = s + 2; p < e && !lower; ++p) lower = IsLowerChar(*p);
        if (!lower) bits |= wfUpperApostrophed;
    }
    return bits;
}

#if defined(__SSE2__)
namespace {

// Of the eight units at p, as movemask bits (two a unit): which are basic
// Cyrillic letters (U+0400 to U+045F) and which of those are upper case.
struct TCyrillicLanes {
    unsigned letters;
    unsigned upper;
};
TCyrillicLanes CyrillicLanes(const char16_t* p) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    // Unsigned compares of the offset from U+0400, made signed by the bias.
    const __m128i offset = _mm_add_epi16(v, _mm_set1_epi16(static_cast<short>(0x8000 - 0x0400)));
    const __m128i letters = _mm_cmplt_epi16(offset, _mm_set1_epi16(static_cast<short>(0x8000 + 0x60)));
    const __m128i upper = _mm_cmplt_epi16(offset, _mm_set1_epi16(static_cast<short>(0x8000 + 0x30)));
    return {static_cast<unsigned>(_mm_movemask_epi8(letters)), static_cast<unsigned>(_mm_movemask_epi8(upper))};
}

// The shape of s..e (not empty) when every unit of it is a basic Cyrillic
// letter; false otherwise. Such a shape has no digit, hexadecimal or
// apostrophe part.
bool CyrillicShape(const char16_t* s, const char16_t* e, const char16_t* aBegin, const char16_t* aEnd,
                   std::uint16_t& aShape) {
    const std::ptrdiff_t len = e - s;
    unsigned first = 0;  // the first unit's bits
    unsigned rest = 0;   // the other units' bits
    bool anyUpper = false;
    bool anyLower = false;
    bool firstUpper = false;
    const auto take = [&](const char16_t* p, unsigned aFirst, unsigned aRest) {
        const TCyrillicLanes lanes = CyrillicLanes(p);
        if ((lanes.letters & (aFirst | aRest)) != (aFirst | aRest)) return false;
        firstUpper |= (lanes.upper & aFirst) != 0;
        anyUpper |= (lanes.upper & aRest) != 0;
        anyLower |= (~lanes.upper & aRest) != 0;
        return true;
    };
    if (len <= 8) {
        if (aEnd - aBegin < 8) return false;
        const char16_t* from = aEnd - s >= 8 ? s : aEnd - 8;
        const auto lane = static_cast<unsigned>(s - from);
        first = 3u << (2 * lane);
        rest = ((1u << (2 * len)) - 1) << (2 * lane) & ~first;
        if (!take(from, first, rest)) return false;
    } else {
        const char16_t* p = s;
        if (!take(p, 3u, 0xFFFCu)) return false;
        for (p += 8; e - p >= 8; p += 8)
            if (!take(p, 0, 0xFFFFu)) return false;
        if (p < e && !take(e - 8, 0, 0xFFFFu)) return false;
    }
    aShape = static_cast<std::uint16_t>((firstUpper ? wfCapitalized : wfLower) | (anyUpper ? wfUpper : 0) |
                                        (anyLower ? wfLower : 0));
    return true;
}

}  // namespace
#endif

std::uint16_t GetShapeFlagsIn(const char16_t* s, const char16_t* e, TOptions aOptions, const char16_t* aBegin,
                              const char16_t* aEnd) {
#if defined(__SSE2__)
    if (std::uint16_t shape = 0; s < e && CyrillicShape(s, e, aBegin, aEnd, shape)) return shape;
#else
    (void)aBegin;
    (void)aEnd;
#endif
    return GetShapeFlags(s, e, aOptions);
}

void TShapeSuffixes::Compute(const char16_t* s, const char16_t* e) {
    s_ = e_ = e;
    tails_.clear();
    tails_.push_back(Tail{0, kAllDigits | kAllHex, 0, 0, 0});
    ExtendTo(s);
}

void TShapeSuffixes::ExtendTo(const char16_t* aStart) {
    for (const char16_t* p = s_; p > aStart;) {
        const char16_t c = *--p;
        const Tail next = tails_.back();
        const auto here = static_cast<std::int32_t>(e_ - p);
        const std::uint16_t bit = CharBits(c, false);
        std::uint8_t kinds = next.kinds;
        if (!IsDigitChar(c)) kinds &= ~kAllDigits;
        if (!IsHexDigitChar(c)) kinds &= ~kAllHex;
        if (bit == wfLower) kinds |= kAnyLower;
        tails_.push_back(Tail{static_cast<std::uint16_t>(next.bits | bit), kinds, c == u'@' ? here : next.nextAt,
                              (c == u'@' || c == u'.') ? here : next.nextDotOrAt,
                              IsSchemeChar(c) ? next.schemeRunEnd : here});
    }
    if (aStart < s_) s_ = aStart;
}

std::uint16_t TShapeSuffixes::FlagsFrom(const char16_t* j, TOptions aOptions) const {
    const char16_t c = *j;
    const Tail& rest = at(j + 1);
    std::uint16_t bits = static_cast<std::uint16_t>(CharBits(c, true) | rest.bits);
    bits = Finish(bits, IsDigitChar(c) && (rest.kinds & kAllDigits) != 0,
                  IsHexDigitChar(c) && (rest.kinds & kAllHex) != 0);
    if (e_ - j > 2 && HasOption(aOptions, opNonBreakableApostrophes) && IsApostrophe(j[1]) &&
        (at(j + 2).kinds & kAnyLower) == 0)
        bits |= wfUpperApostrophed;
    return bits;
}

}  // namespace tivrel::segment
