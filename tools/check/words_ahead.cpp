/*
 * Passes tokenized words from one thread to another through a ring of blocks. Put copies a
 * segment's words into the block being filled and Publish hands over the full block; Next reads
 * blocks in the same order and releases each once its last entry is used. The lock guards the
 * counters and the reserving of memory, not the words: a block belongs to one thread at a time.
 * Finish must follow the last Put, or the last partly filled block never reaches the reader.
 */
#include "tools/check/words_ahead.h"

#include "tools/check/parallel_blocks.h"

namespace tivrel::tools {

TWordsAhead::TWordsAhead(std::size_t aBlocks, std::size_t aWordsPerBlock)
    : FWordsPerBlock(aWordsPerBlock), FPerBlock(aWordsPerBlock / 2), FBlocks(aBlocks) {}

std::size_t TWordsAhead::Budget() const {
    return FBlocks.size() * (FWordsPerBlock * sizeof(segment::TQmLWord) +
                             FPerBlock * (sizeof(segment::TTextSpan) + sizeof(TEntry)));
}

std::size_t TWordsAhead::Held() const {
    // Capacities change only in Filling, under this same lock, so they can be read while the
    // blocks are in use.
    std::lock_guard lock(FLock);
    std::size_t bytes = 0;
    for (const TBlock& block : FBlocks)
        bytes += block.Words.capacity() * sizeof(segment::TQmLWord) +
                 block.Placeholders.capacity() * sizeof(segment::TTextSpan) + block.Entries.capacity() * sizeof(TEntry);
    return bytes;
}

bool TWordsAhead::Fits(const TBlock& aBlock, std::size_t aWords, std::size_t aPlaceholders) const {
    return aBlock.Entries.size() < FPerBlock && aBlock.Words.size() + aWords <= FWordsPerBlock &&
           aBlock.Placeholders.size() + aPlaceholders <= FPerBlock;
}

TWordsAhead::TBlock* TWordsAhead::Filling(const std::atomic<bool>& aStop) {
    if (FFilling) return FFilling;
    std::unique_lock lock(FLock);
    // Full when all blocks are published but not released: with 8 blocks, 9 published and 1
    // released.
    while (FPublished - FReleased == FBlocks.size()) {
        if (aStop.load()) return nullptr;
        // The wait is timed because a change of aStop does not itself signal FChanged.
        FChanged.wait_for(lock, kStopPoll);
    }
    TBlock& block = FBlocks[FPublished % FBlocks.size()];
    // Reserved once, exactly: the words' addresses stay while they are read.
    if (block.Words.capacity() == 0) {
        block.Words.reserve(FWordsPerBlock);
        block.Placeholders.reserve(FPerBlock);
        block.Entries.reserve(FPerBlock);
    }
    lock.unlock();
    // Clearing keeps the capacity, and the block is this thread's alone by now, so no lock is
    // needed.
    block.Words.clear();
    block.Placeholders.clear();
    block.Entries.clear();
    FFilling = &block;
    return FFilling;
}

void TWordsAhead::Publish() {
    {
        std::lock_guard lock(FLock);
        ++FPublished;
    }
    FChanged.notify_all();
    // The next Put has to fetch another block; this one now belongs to the reader.
    FFilling = nullptr;
}

bool TWordsAhead::Put(const TTargetWords& aWords, const std::atomic<bool>& aStop) {
    const std::size_t wordCount = aWords.Words.size();
    const std::size_t placeholderCount = aWords.Placeholders ? aWords.Placeholders->size() : 0;
    const bool kept = wordCount <= FWordsPerBlock && placeholderCount <= FPerBlock;
    TBlock* block = Filling(aStop);
    // One not kept still takes an entry.
    if (block && !Fits(*block, kept ? wordCount : 0, kept ? placeholderCount : 0)) {
        Publish();
        block = Filling(aStop);
    }
    if (!block) return false;
    if (kept) {
        block->Words.insert(block->Words.end(), aWords.Words.begin(), aWords.Words.end());
        if (placeholderCount > 0)
            block->Placeholders.insert(block->Placeholders.end(), aWords.Placeholders->begin(),
                                       aWords.Placeholders->end());
    }
    // Entries store running ends: segments of 3 and 2 words give 3 and 5, and the second's words
    // are those from 3 up to 5. One not kept repeats the previous ends.
    block->Entries.push_back(TEntry{static_cast<std::uint32_t>(block->Words.size()),
                                    static_cast<std::uint32_t>(block->Placeholders.size()), kept, aWords.Excused});
    return true;
}

void TWordsAhead::Finish() {
    // An empty block is held back, since Next takes entry 0 of any published block unasked.
    if (FFilling && !FFilling->Entries.empty()) Publish();
    {
        std::lock_guard lock(FLock);
        FFinished = true;
    }
    FChanged.notify_all();
}

bool TWordsAhead::Next(std::optional<TTargetWords>& aWords, const std::atomic<bool>& aStop) {
    // Released only now, because the caller could use the last entry's words until this call.
    if (FReading && FNextEntry == FReading->Entries.size()) {
        {
            std::lock_guard lock(FLock);
            ++FReleased;
        }
        FChanged.notify_all();
        FReading = nullptr;
    }
    if (!FReading) {
        std::unique_lock lock(FLock);
        while (FReleased == FPublished) {
            // Reached only when no published block is left, so the end or a stop does not cut off
            // words already handed over.
            if (FFinished || aStop.load()) return false;
            FChanged.wait_for(lock, kStopPoll);
        }
        FReading = &FBlocks[FReleased % FBlocks.size()];
        FNextEntry = 0;
    }
    const TEntry& entry = FReading->Entries[FNextEntry];
    const TEntry before = FNextEntry == 0 ? TEntry{} : FReading->Entries[FNextEntry - 1];
    ++FNextEntry;
    aWords.reset();
    // True with empty aWords: the segment keeps its turn, so asker and tokenizer stay in step.
    if (!entry.Kept) return true;
    // Copied because the result points to a whole vector, while the words can be a span into the
    // block.
    FPlaceholders.assign(FReading->Placeholders.begin() + before.PlaceholdersEnd,
                         FReading->Placeholders.begin() + entry.PlaceholdersEnd);
    aWords = TTargetWords{entry.Excused,
                          std::span<const segment::TQmLWord>(FReading->Words.data() + before.WordsEnd,
                                                             entry.WordsEnd - before.WordsEnd),
                          &FPlaceholders};
    return true;
}

}  // namespace tivrel::tools
