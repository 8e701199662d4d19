/*
 * Replaces the global operator new so that a request larger than those before raises an atomic
 * maximum, then passes it to malloc. A test resets the figure, runs the code in question and reads
 * it.
 */
#include "largest_allocation.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace tivrel::test {
namespace {
std::atomic<std::size_t> gLargest{0};
}  // namespace

void ResetLargestAllocation() { gLargest = 0; }
std::size_t LargestAllocation() { return gLargest; }

}  // namespace tivrel::test

void* operator new(std::size_t aSize) {
    std::size_t seen = tivrel::test::gLargest.load();
    // A failed exchange reloads seen with the current maximum, so the loop ends once another
    // thread has stored something at least as large.
    while (aSize > seen && !tivrel::test::gLargest.compare_exchange_weak(seen, aSize)) {
    }
    // malloc may return null for 0 bytes, which would look like a failure here.
    if (void* p = std::malloc(aSize ? aSize : 1)) return p;
    throw std::bad_alloc();
}

void operator delete(void* aPointer) noexcept { std::free(aPointer); }
void operator delete(void* aPointer, std::size_t) noexcept { std::free(aPointer); }
