#include "tools/check/process_heap.h"

#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace tivrel::tools {
namespace {

// The C library's heap of a thread other than the first: a reservation of
// this size, aligned to it, grown in place.
constexpr std::uintptr_t kThreadHeapBytes = std::uintptr_t{64} << 20;

}  // namespace

void TuneProcessHeap() {
#ifdef __GLIBC__
    // Grown in small steps, each step of a worker's heap write-locks the
    // process's memory map against the others' page faults, and each trim
    // stops every core of the process to flush its address cache: the heaps
    // grow in large steps here and are never trimmed (the process ends when
    // the check does). Large blocks (a dictionary's hash table) come from
    // the heap too, rather than from maps of their own.
    mallopt(M_TOP_PAD, 64 << 20);
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
#endif
}

void AdviseHugePagesForThisThread() {
    // Opening a dictionary fills some forty megabytes with small blocks: in
    // huge pages that takes a fiftieth of the page faults and far fewer
    // address-cache misses. Only advice: wherever the block lies, nothing
    // but the speed changes.
#ifdef MADV_HUGEPAGE
    void* const block = std::malloc(1);
    const auto heap = reinterpret_cast<std::uintptr_t>(block) & ~(kThreadHeapBytes - 1);
    ::madvise(reinterpret_cast<void*>(heap), kThreadHeapBytes, MADV_HUGEPAGE);
    std::free(block);
#endif
}

}  // namespace tivrel::tools
