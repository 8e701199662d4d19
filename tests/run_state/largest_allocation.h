// The largest single request to operator new since the last reset: shows
// that a read never allocates what a file's size claims. The test executable
// replaces operator new and delete to keep count (largest_allocation.cpp).
#pragma once

#include <cstddef>

namespace tivrel::test {

void ResetLargestAllocation();
std::size_t LargestAllocation();

}  // namespace tivrel::test
