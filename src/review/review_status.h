// The status bar text after a check pass: its duration, the words checked and
// the words per second.
#pragma once

#include <cstdint>
#include <string>

namespace tivrel {

std::u16string FormatReviewStatus(std::uint32_t aElapsedMs, std::int32_t aWordCount);

}  // namespace tivrel
