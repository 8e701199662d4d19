// The chain of special-token recognizers, gated by the shape of the range.
#pragma once

#include <cstdint>

#include "segment/options.h"
#include "segment/recognizers.h"
#include "segment/word.h"

namespace tivrel::segment {

// Writes the range's shape flags to aFlags, then tries the recognizers in
// order; the first accepted one decides: its class (wcNumber for numbers)
// and code (the shape flags for numbers) go to aClass and aFlags, and its end
// is returned. Returns s when none is accepted (aClass is then unchanged).
const char16_t* ScanSpecialToken(const char16_t* s, const char16_t* e, TWordClass& aClass, TOptions aOptions,
                                 std::uint16_t& aFlags);

// The same chain with the shape flags and the searches precomputed.
const char16_t* ScanSpecialToken(const char16_t* s, const char16_t* e, std::uint16_t aShape,
                                 const TScanHints* aHints, TWordClass& aClass, std::uint16_t& aFlags);

// Which recognizers the chain tries depends only on which of the shape bits
// wfDigit, wfPunctuation and wfSymbol the range gives, and on whether it
// gives any other bit. A shape built from these alone gives the same end and
// class as the full shape (the flags differ).
std::uint16_t ChainShape(bool aOtherBits, bool aDigit, bool aPunctuation, bool aSymbol);

}  // namespace tivrel::segment
