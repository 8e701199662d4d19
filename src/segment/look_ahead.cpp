/*
 * Finds where a special token starting at a given character ends, by telling the scanner in
 * advance what the window contains. Seven forward searches, each with its own position, supply the
 * shape flags and the hints.
 */
#include "segment/look_ahead.h"

#include "segment/char_classes.h"
#include "segment/recognizers.h"
#include "segment/shape_flags.h"
#include "segment/special_token.h"

namespace tivrel::segment {

TLookAhead::TLookAhead(const char16_t* aStart)
    : FOtherBit(aStart), FDigit(aStart), FPunctuation(aStart), FSymbol(aStart), FAt(aStart), FDotOrAt(aStart),
      FNonScheme(aStart) {}

const char16_t* TLookAhead::TokenEnd(const char16_t* j, const char16_t* aLimit) {
    const std::uint16_t shape =
        ChainShape(FOtherBit.Next(j, aLimit) < aLimit, FDigit.Next(j, aLimit) < aLimit,
                   FPunctuation.Next(j, aLimit) < aLimit, FSymbol.Next(j, aLimit) < aLimit);
    // These searches start after j, so an "@" at j itself does not count.
    TScanHints hints{FAt.Next(j + 1, aLimit), aLimit, FNonScheme.Next(j + 1, aLimit)};
    if (hints.at < aLimit) hints.dotOrAt = FDotOrAt.Next(hints.at + 1, aLimit);
    TWordClass cls = TQmLWord::wcWord;
    std::uint16_t flags = 0;
    return ScanSpecialToken(j, aLimit, shape, &hints, cls, flags);
}

bool TLookAhead::GivesOtherBit(char16_t c) {
    return (CharShapeBit(c) & ~(wfDigit | wfPunctuation | wfSymbol)) != 0;
}
bool TLookAhead::IsDigit(char16_t c) { return IsDigitChar(c); }
bool TLookAhead::GivesPunctuation(char16_t c) { return (CharShapeBit(c) & wfPunctuation) != 0; }
bool TLookAhead::GivesSymbol(char16_t c) { return (CharShapeBit(c) & wfSymbol) != 0; }
bool TLookAhead::IsAt(char16_t c) { return c == u'@'; }
bool TLookAhead::IsDotOrAt(char16_t c) { return c == u'.' || c == u'@'; }
bool TLookAhead::IsNonScheme(char16_t c) { return !IsSchemeChar(c); }

}  // namespace tivrel::segment
