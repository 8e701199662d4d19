// UTF-8 <-> UTF-16 conversion shared by both builds, so that every system
// treats malformed input alike: each maximal ill-formed subsequence of UTF-8
// decodes to one U+FFFD, and a lone surrogate encodes as U+FFFD.
#pragma once

#include <string>
#include <string_view>

namespace tivrel::platform::detail {

std::u16string DecodeUtf8(std::string_view bytes);
std::string EncodeUtf8(std::u16string_view text);

}  // namespace tivrel::platform::detail
