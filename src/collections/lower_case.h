// The invariant lower case of UTF-16 text for the per-word paths (the
// speller's questions, the unknown words' keys): every word of a pass goes
// through it, so it maps into a buffer the caller reuses. It gives what
// platform::LowerInvariant gives: ASCII, Latin and the basic Cyrillic block,
// where the system's mapping and the tables agree, are mapped here; a word
// with any other letter the tables would change goes to the system.
#pragma once

#include <string>
#include <string_view>

#include "platform/text.h"
#include "platform/unicode.h"

namespace tivrel {
namespace lower_case_detail {

// The lower case of a unit below U+0180 or in U+0400..U+045F, as the tables
// map it except that nothing outside ASCII becomes ASCII (İ stays, as on
// Windows); nothing for any other unit the tables would change.
inline bool MapCommon(char16_t c, char16_t& aLower) {
    if (c < 0x80) {
        aLower = c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c;
        return true;
    }
    if (c >= 0x0430 && c <= 0x045F) {
        aLower = c;
        return true;
    }
    if (c >= 0x0410 && c <= 0x042F) {
        aLower = static_cast<char16_t>(c + 0x20);
        return true;
    }
    if (c >= 0x0400 && c <= 0x040F) {
        aLower = static_cast<char16_t>(c + 0x50);
        return true;
    }
    const char16_t mapped = unicode::SimpleLower(c);
    aLower = mapped >= 0x80 ? mapped : c;
    return c < 0x0180 || mapped == c;
}

}  // namespace lower_case_detail

// aText in lower case: aText itself when the mapping leaves it as it is,
// otherwise a view of aBuffer holding the mapped text.
inline std::u16string_view LowerInvariantIn(std::u16string_view aText, std::u16string& aBuffer) {
    std::size_t i = 0;
    char16_t lower = 0;
    for (; i < aText.size(); ++i) {
        if (!lower_case_detail::MapCommon(aText[i], lower)) break;
        if (lower != aText[i]) break;
    }
    if (i == aText.size()) return aText;
    aBuffer.assign(aText);
    for (; i < aBuffer.size(); ++i) {
        if (!lower_case_detail::MapCommon(aBuffer[i], lower)) {
            aBuffer = platform::LowerInvariant(aText);
            return aBuffer;
        }
        aBuffer[i] = lower;
    }
    return aBuffer;
}

}  // namespace tivrel
