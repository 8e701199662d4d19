/*
 * Clamps string lengths at INT_MAX, so that none turns negative as int.
 */
#include "platform/win32/wide.h"

#include <climits>

namespace tivrel::platform::detail {

int IntLength(std::size_t length) { return length > INT_MAX ? INT_MAX : static_cast<int>(length); }

}  // namespace tivrel::platform::detail
