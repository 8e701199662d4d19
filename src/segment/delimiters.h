// Enclosing delimiter pairs such as parentheses and quotes around a token.
#pragma once

#include <cstdint>

namespace tivrel::segment {

// True when the range s..e begins with an opening and ends with the matching
// closing delimiter; aDelimiterLength is then the opening's length.
bool FindDelimiterPair(const char16_t* s, const char16_t* e, std::int32_t& aDelimiterLength);

}  // namespace tivrel::segment
