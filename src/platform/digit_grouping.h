// Groups the digits of a whole number by threes, the way both builds format
// counts for the user.
#pragma once

#include <cstdint>
#include <string>

namespace tivrel::platform::detail {

inline std::u16string GroupDigits(std::uint64_t value, const std::u16string& separator) {
    const std::string digits = std::to_string(value);
    std::u16string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += separator;
        out.push_back(static_cast<char16_t>(digits[i]));
    }
    return out;
}

}  // namespace tivrel::platform::detail
