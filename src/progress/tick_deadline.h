// Deadlines on the wrapping 32-bit millisecond tick count.
#pragma once

#include <cstdint>

namespace tivrel {

// True once aNow is later than aDeadline. Compares the distance rather than the
// raw values, so a deadline set just before the counter wraps (every 49.7 days)
// neither passes at once nor lies 49 days ahead; good for spans under 24 days.
constexpr bool TickIsPast(std::uint32_t aNow, std::uint32_t aDeadline) {
    return static_cast<std::int32_t>(aNow - aDeadline) > 0;
}

}  // namespace tivrel
