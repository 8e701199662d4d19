// Hunspell allocates and frees a handful of short strings and vectors for
// every word it is asked. Through the C runtime each of those is a call into
// the system's heap, which costs more than the lookups themselves (under
// Wine, almost half of a question). The library's operator new and delete
// therefore serve blocks up to 512 bytes from 64 KiB pages that each hold
// blocks of one size, with a free list per size under one spin lock. Larger
// blocks, and any block that is not from those pages, go to the C runtime as
// before. The pages go back to the system when the library is unloaded, after
// its last static destructor.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace {

static_assert(sizeof(void*) == 4, "the page table covers a 32-bit address space");

constexpr std::size_t kGrain = 16;  // every block's alignment, as the heap's
constexpr std::size_t kLargestSmall = 512;
constexpr std::size_t kSizes = kLargestSmall / kGrain;
constexpr unsigned kPageShift = 16;  // the system's allocation granularity
constexpr std::size_t kPageBytes = std::size_t{1} << kPageShift;
constexpr std::size_t kPagesPerReserve = 16;
constexpr std::size_t kReserveBytes = kPageBytes * kPagesPerReserve;
constexpr std::size_t kPages = std::size_t{1} << (32 - kPageShift);
constexpr std::size_t kMaxReserves = kPages / kPagesPerReserve;

struct TFreeBlock {
    TFreeBlock* FNext;
};

class TSmallBlocks {
public:
    // Nullptr when the system has no page left.
    void* Allocate(std::size_t aBytes) noexcept {
        const std::size_t size = aBytes == 0 ? 0 : (aBytes - 1) / kGrain;
        TLock lock(FLock);
        if (TFreeBlock* block = FFree[size]) {
            FFree[size] = block->FNext;
            return block;
        }
        const std::size_t bytes = (size + 1) * kGrain;
        if (static_cast<std::size_t>(FTailEnd[size] - FTail[size]) < bytes && !NewPage(size)) return nullptr;
        void* block = FTail[size];
        FTail[size] += bytes;
        return block;
    }

    // False when the block is not from these pages.
    bool Free(void* aBlock) noexcept {
        TLock lock(FLock);
        const unsigned char size = FPageSize[reinterpret_cast<std::uintptr_t>(aBlock) >> kPageShift];
        if (size == 0) return false;
        TFreeBlock* block = static_cast<TFreeBlock*>(aBlock);
        block->FNext = FFree[size - 1];
        FFree[size - 1] = block;
        return true;
    }

    // Only when no block is in use any more. A lock still held then can only
    // be a thread that the process's exit ended inside the library: the pages
    // are left to the system rather than waited for.
    void Release() noexcept {
        if (InterlockedExchange(&FLock, 1) != 0) return;
        for (std::size_t i = 0; i < FReserveCount; ++i) {
            const std::size_t first = reinterpret_cast<std::uintptr_t>(FReserves[i]) >> kPageShift;
            for (std::size_t page = first; page < first + kPagesPerReserve; ++page) FPageSize[page] = 0;
            VirtualFree(FReserves[i], 0, MEM_RELEASE);
        }
        FReserveCount = 0;
        for (std::size_t size = 0; size < kSizes; ++size) {
            FFree[size] = nullptr;
            FTail[size] = FTailEnd[size] = nullptr;
        }
        FNextPage = FReserveEnd = nullptr;
        InterlockedExchange(&FLock, 0);
    }

private:
    // A spin lock: the system's slim lock costs more under Wine than the
    // whole allocation, and the lock is held for a few instructions.
    class TLock {
    public:
        explicit TLock(volatile LONG& aLock) : FLock(aLock) {
            for (unsigned spins = 0; InterlockedExchange(&FLock, 1) != 0; ++spins) {
                if (spins < 64)
                    YieldProcessor();
                else
                    SwitchToThread();
            }
        }
        ~TLock() { InterlockedExchange(&FLock, 0); }
        TLock(const TLock&) = delete;
        TLock& operator=(const TLock&) = delete;

    private:
        volatile LONG& FLock;
    };

    bool NewPage(std::size_t aSize) noexcept {
        if (FNextPage == FReserveEnd) {
            if (FReserveCount == kMaxReserves) return false;
            void* reserve = VirtualAlloc(nullptr, kReserveBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
            if (!reserve) return false;
            FReserves[FReserveCount++] = reserve;
            FNextPage = static_cast<char*>(reserve);
            FReserveEnd = FNextPage + kReserveBytes;
        }
        FPageSize[reinterpret_cast<std::uintptr_t>(FNextPage) >> kPageShift] = static_cast<unsigned char>(aSize + 1);
        FTail[aSize] = FNextPage;
        FTailEnd[aSize] = FNextPage + kPageBytes;
        FNextPage += kPageBytes;
        return true;
    }

    volatile LONG FLock = 0;
    TFreeBlock* FFree[kSizes] = {};
    char* FTail[kSizes] = {};  // the unused rest of each size's newest page
    char* FTailEnd[kSizes] = {};
    char* FNextPage = nullptr;  // the newest reserve's pages not given out yet
    char* FReserveEnd = nullptr;
    void* FReserves[kMaxReserves] = {};
    std::size_t FReserveCount = 0;
    unsigned char FPageSize[kPages] = {};  // a page's block size index + 1; 0: not ours
};

// Constant-initialised: there before the first static constructor allocates.
TSmallBlocks& SmallBlocks() {
    static constinit TSmallBlocks blocks;
    return blocks;
}

// Constructed first, so destroyed last: every static destructor that frees a
// block has run when the pages go.
struct TSmallBlocksRelease {
    TSmallBlocksRelease() = default;
    TSmallBlocksRelease(const TSmallBlocksRelease&) = delete;
    TSmallBlocksRelease& operator=(const TSmallBlocksRelease&) = delete;
    ~TSmallBlocksRelease() { SmallBlocks().Release(); }
};
[[maybe_unused]] __attribute__((init_priority(101))) TSmallBlocksRelease gSmallBlocksRelease;

void* AllocateOrNull(std::size_t aBytes) noexcept {
    if (aBytes <= kLargestSmall)
        if (void* block = SmallBlocks().Allocate(aBytes)) return block;
    return std::malloc(aBytes == 0 ? 1 : aBytes);
}

void* AllocateOrThrow(std::size_t aBytes) {
    for (;;) {
        if (void* block = AllocateOrNull(aBytes)) return block;
        std::new_handler handler = std::get_new_handler();
        if (!handler) throw std::bad_alloc();
        handler();
    }
}

void Deallocate(void* aBlock) noexcept {
    if (aBlock && !SmallBlocks().Free(aBlock)) std::free(aBlock);
}

}  // namespace

void* operator new(std::size_t aBytes) { return AllocateOrThrow(aBytes); }
void* operator new[](std::size_t aBytes) { return AllocateOrThrow(aBytes); }
void* operator new(std::size_t aBytes, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(aBytes);
    } catch (...) {
        return nullptr;
    }
}
void* operator new[](std::size_t aBytes, const std::nothrow_t&) noexcept {
    try {
        return AllocateOrThrow(aBytes);
    } catch (...) {
        return nullptr;
    }
}
void operator delete(void* aBlock) noexcept { Deallocate(aBlock); }
void operator delete[](void* aBlock) noexcept { Deallocate(aBlock); }
void operator delete(void* aBlock, std::size_t) noexcept { Deallocate(aBlock); }
void operator delete[](void* aBlock, std::size_t) noexcept { Deallocate(aBlock); }
void operator delete(void* aBlock, const std::nothrow_t&) noexcept { Deallocate(aBlock); }
void operator delete[](void* aBlock, const std::nothrow_t&) noexcept { Deallocate(aBlock); }
