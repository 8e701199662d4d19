#include "collections/word_index.h"

#include <functional>

namespace tivrel {

std::uint64_t TWordIndex::HashOf(std::u16string_view aKey) {
    return std::hash<std::u16string_view>{}(aKey);
}

TUnknownWord* TWordIndex::Find(std::u16string_view aKey, std::uint64_t aHash) const {
    if (FSlots.empty()) return nullptr;
    for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
        const Slot& slot = FSlots[i];
        if (slot.word == nullptr) return nullptr;
        // A word's key can change after it was filed (a new text); then it
        // no longer answers to the old one, and the caller's search by sort
        // key finds the entry instead.
        if (slot.hash == aHash && slot.word->Key() == aKey) return slot.word;
    }
}

void TWordIndex::Insert(std::uint64_t aHash, TUnknownWord* aWord) {
    if ((FCount + 1) * 2 > FSlots.size()) Grow();
    for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
        Slot& slot = FSlots[i];
        if (slot.word == nullptr) {
            slot = Slot{aHash, aWord};
            ++FCount;
            return;
        }
        if (slot.hash == aHash && slot.word->Key() == aWord->Key()) return;
    }
}

void TWordIndex::Erase(std::uint64_t aHash, const TUnknownWord* aWord) {
    if (FSlots.empty()) return;
    std::size_t hole = Home(aHash);
    while (FSlots[hole].word != aWord) {
        if (FSlots[hole].word == nullptr) return;
        hole = (hole + 1) & FMask;
    }
    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    for (std::size_t next = (hole + 1) & FMask; FSlots[next].word != nullptr; next = (next + 1) & FMask) {
        const std::size_t home = Home(FSlots[next].hash);
        const bool movable = ((next - home) & FMask) >= ((next - hole) & FMask);
        if (movable) {
            FSlots[hole] = FSlots[next];
            hole = next;
        }
    }
    FSlots[hole] = Slot{};
    --FCount;
}

void TWordIndex::Clear() {
    FSlots.clear();
    FMask = 0;
    FCount = 0;
}

void TWordIndex::Grow() {
    std::vector<Slot> old = std::move(FSlots);
    const std::size_t size = old.empty() ? 64 : old.size() * 2;
    FSlots.assign(size, Slot{});
    FMask = size - 1;
    FCount = 0;
    for (const Slot& slot : old)
        if (slot.word != nullptr) Insert(slot.hash, slot.word);
}

}  // namespace tivrel
