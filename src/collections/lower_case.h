// The invariant lower case of UTF-16 text for the per-word paths (the
// speller's questions, the unknown words' keys): every word of a pass goes
// through it, so it maps into a buffer the caller reuses. The mapping is the
// tables' simple one, except that no letter outside ASCII becomes an ASCII
// one (İ, ı, ſ and the Kelvin sign stay), as the system's invariant mapping does.
#pragma once

#include <string>
#include <string_view>

#include "platform/unicode.h"

namespace tivrel {

inline char16_t LowerInvariantUnit(char16_t c) {
    const char16_t mapped = unicode::SimpleLower(c);
    return mapped >= 0x80 || c < 0x80 ? mapped : c;
}

// aText in lower case: aText itself when the mapping leaves it as it is,
// otherwise a view of aBuffer holding the mapped text.
inline std::u16string_view LowerInvariantIn(std::u16string_view aText, std::u16string& aBuffer) {
    std::size_t i = 0;
    while (i < aText.size() && LowerInvariantUnit(aText[i]) == aText[i]) ++i;
    if (i == aText.size()) return aText;
    aBuffer.assign(aText);
    for (; i < aBuffer.size(); ++i) aBuffer[i] = LowerInvariantUnit(aBuffer[i]);
    return aBuffer;
}

}  // namespace tivrel
