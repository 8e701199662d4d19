// One token of a segment: a span of the segment text with a class and flags.
// Tokens hold positions only; the text is read from the segment string the
// caller keeps.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "segment/options.h"

namespace tivrel::segment {

// White-space flags: the union over a white-space token's characters.
inline constexpr std::uint16_t wsSpace = 0x1;
inline constexpr std::uint16_t wsTab = 0x2;
inline constexpr std::uint16_t wsNewLine = 0x4;
inline constexpr std::uint16_t wsOther = 0x8;

// Shape flags of word and number tokens.
inline constexpr std::uint16_t wfCapitalized = 0x1;
inline constexpr std::uint16_t wfUpper = 0x2;
inline constexpr std::uint16_t wfLower = 0x4;
inline constexpr std::uint16_t wfDigit = 0x8;
inline constexpr std::uint16_t wfXDigit = 0x10;
inline constexpr std::uint16_t wfPunctuation = 0x20;
inline constexpr std::uint16_t wfSeparator = 0x40;
inline constexpr std::uint16_t wfSymbol = 0x80;
inline constexpr std::uint16_t wfHexa = 0x100;
inline constexpr std::uint16_t wfAbbreviation = 0x200;
inline constexpr std::uint16_t wfUpperApostrophed = 0x400;
inline constexpr std::uint16_t wfOther = 0x800;

// Shape masks the predicates and passes test.
inline constexpr std::uint16_t wfBreakableMask = wfPunctuation | wfSeparator | wfSymbol | wfOther;  // 0x8E0
inline constexpr std::uint16_t wfNotNormalMask = wfBreakableMask | wfDigit;                          // 0x8E8
inline constexpr std::uint16_t wfNotAbbreviationMask = wfDigit | wfPunctuation | wfSymbol;           // 0xA8

// Kind codes of wcOther tokens; 101..107 are the special-word types.
inline constexpr std::uint16_t okIPv4 = 1;
inline constexpr std::uint16_t okURI = 2;
inline constexpr std::uint16_t okVersion = 3;
inline constexpr std::uint16_t okFileName = 4;
inline constexpr std::uint16_t okExtension = 5;
inline constexpr std::uint16_t okXMLEntity = 6;

// Sign codes of wcSymbol tokens.
enum TSignCode : std::uint16_t {
    sgNone = 0,
    sgEqual = 1,
    sgNotEqual = 2,
    sgLess = 3,
    sgLessOrEqual = 4,
    sgGreater = 5,
    sgGreaterOrEqual = 6,
    sgApproximately = 7,
    sgIdentical = 8,
    sgDivision = 9,
    sgMinus = 10,
    sgNegation = 11,
    sgPlusMinus = 12,
    sgInfinity = 13,
    sgMultiplication = 14,
    sgPlus = 15,
    sgEllipsis = 16,
};

// Extra flags.
inline constexpr std::uint16_t xfParagraphEnd = 0x1;

struct TQmLWord {
    enum TWordClass : std::uint8_t {
        wcUnknown = 0,
        wcWhiteSpace = 1,
        wcWord = 2,
        wcTag = 3,
        wcNumber = 4,
        wcSymbol = 5,
        wcPunctuation = 6,
        wcOther = 7,
    };

    // Sixteen bytes: the tokenizer writes and the speller reads one per token.
    std::int32_t FPos = 0;
    std::int32_t FLen = 0;
    TWordClass FClass = wcUnknown;
    std::uint16_t FFlags = 0;
    std::uint16_t FExtraFlags = 0;

    TQmLWord() = default;
    TQmLWord(std::int32_t aPos, std::int32_t aLen, TWordClass aClass) : FPos(aPos), FLen(aLen), FClass(aClass) {}

    std::int32_t End() const { return FPos + FLen; }

    // Recomputes FFlags (and possibly FClass) from the token's text, under
    // the tokenizer's options.
    void SetFlags(std::u16string_view aSegment, TOptions aOptions);

    std::u16string ClassAsString() const;
    std::u16string FlagsAsString() const;

    // The token's text in aSegment (clipped to the segment).
    std::u16string GetText(std::u16string_view aSegment) const;
    // At most aLen characters of the token's text from 1-based aPos.
    std::u16string GetText(std::u16string_view aSegment, std::int32_t aPos, std::int32_t aLen) const;
    // The token's text without a copy; valid while aSegment lives. Inline:
    // the speller reads every word through it.
    std::u16string_view TextIn(std::u16string_view aSegment) const {
        const std::size_t size = aSegment.size();
        const std::size_t pos = FPos < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(FPos), size);
        const std::size_t len = FLen < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(FLen), size - pos);
        return aSegment.substr(pos, len);
    }

    bool Breakable() const { return FLen > 1 && FClass == wcWord && (FFlags & wfBreakableMask) != 0; }
    bool IsNormal() const { return FLen > 0 && FClass == wcWord && (FFlags & wfNotNormalMask) == 0; }
    bool IsNormalWithNumbers() const {
        return FLen > 0 && FClass == wcWord && (FFlags & wfBreakableMask) == 0;
    }
    bool IsUpperCase() const { return FClass == wcWord && (FFlags & (wfCapitalized | wfLower)) == wfCapitalized; }
    bool IsAposUpperCase() const { return FClass == wcWord && (FFlags & wfUpperApostrophed) != 0; }
    bool IsMixedCase() const {
        return FClass == wcWord && (FFlags & wfLower) != 0 && (FFlags & (wfCapitalized | wfUpper)) != 0;
    }
    bool IsAbbreviation() const { return FClass == wcWord && (FFlags & wfAbbreviation) != 0; }
};

static_assert(sizeof(TQmLWord) == 16);

using TWordClass = TQmLWord::TWordClass;

}  // namespace tivrel::segment
