// The targets' words found ahead of their questions: one thread tokenizes a
// single worker's segments in job order, while its dictionary opens and
// then while the worker asks, and the worker takes them in the same order.
// What is held between the two is bounded: a ring of a few blocks of words.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <optional>
#include <vector>

#include "speller/speller_spanish.h"

namespace tivrel::tools {

class TWordsAhead {
public:
    static constexpr std::size_t kBlocks = 8;
    static constexpr std::size_t kWordsPerBlock = 16 * 1024;

    // aBlocks blocks, each of aWordsPerBlock tokens and half as many
    // segments and placeholders.
    explicit TWordsAhead(std::size_t aBlocks = kBlocks, std::size_t aWordsPerBlock = kWordsPerBlock);
    TWordsAhead(const TWordsAhead&) = delete;
    TWordsAhead& operator=(const TWordsAhead&) = delete;

    // The most this ring ever holds, in bytes.
    std::size_t Budget() const;
    // What its blocks hold now, in bytes: never above Budget.
    std::size_t Held() const;

    // By the tokenizing thread: the next segment's words, copied. A segment
    // with more than a block holds is not kept (its asker tokenizes it).
    // Waits while every block is full; false when aStop turned true.
    bool Put(const TTargetWords& aWords, const std::atomic<bool>& aStop);
    // After the last Put: the words put go out.
    void Finish();

    // By the asking thread: the next segment's words, valid until the next
    // call; empty for one that was not kept. Waits until they are put;
    // false when aStop turned true or nothing more comes.
    bool Next(std::optional<TTargetWords>& aWords, const std::atomic<bool>& aStop);

private:
    struct TEntry {
        std::uint32_t WordsEnd = 0;
        std::uint32_t PlaceholdersEnd = 0;
        bool Kept = false;
        bool Excused = false;
    };
    struct TBlock {
        std::vector<segment::TQmLWord> Words;
        std::vector<segment::TTextSpan> Placeholders;
        std::vector<TEntry> Entries;
    };

    bool Fits(const TBlock& aBlock, std::size_t aWords, std::size_t aPlaceholders) const;
    // The block the tokenizing thread fills: waits for a free one.
    TBlock* Filling(const std::atomic<bool>& aStop);
    void Publish();

    const std::size_t FWordsPerBlock;
    const std::size_t FPerBlock;  // segments and placeholders
    std::vector<TBlock> FBlocks;
    mutable std::mutex FLock;
    std::condition_variable FChanged;
    // Blocks filled and taken since the start; block n is FBlocks[n % size].
    std::size_t FPublished = 0;
    std::size_t FReleased = 0;
    bool FFinished = false;
    // The tokenizing thread's block, while it fills it.
    TBlock* FFilling = nullptr;
    // The asking thread's block, the number of its next entry, and the
    // placeholders of the entry it took.
    TBlock* FReading = nullptr;
    std::size_t FNextEntry = 0;
    std::vector<segment::TTextSpan> FPlaceholders;
};

}  // namespace tivrel::tools
