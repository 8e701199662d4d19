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
        if (Holds(slot, aKey, aHash)) return slot.word;
    }
}

void TWordIndex::Insert(std::u16string_view aKey, std::uint64_t aHash, TUnknownWord* aWord) {
    if ((FCount + 1) * 2 > FSlots.size())
        Rebuild(FSlots.empty() ? 64 : FSlots.size() * 2);
    else if (FKeys.size() > 2 * FLiveKeyUnits + 4096)
        Rebuild(FSlots.size());
    for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
        Slot& slot = FSlots[i];
        if (slot.word == nullptr) {
            slot = Slot{aHash, static_cast<std::uint32_t>(FKeys.size()), static_cast<std::uint32_t>(aKey.size()),
                        aWord};
            FKeys += aKey;
            FLiveKeyUnits += aKey.size();
            ++FCount;
            return;
        }
        if (Holds(slot, aKey, aHash)) return;
    }
}

void TWordIndex::Erase(std::uint64_t aHash, const TUnknownWord* aWord) {
    if (FSlots.empty()) return;
    std::size_t hole = Home(aHash);
    while (FSlots[hole].word != aWord) {
        if (FSlots[hole].word == nullptr) return;
        hole = (hole + 1) & FMask;
    }
    FLiveKeyUnits -= FSlots[hole].keyLength;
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
    FKeys.clear();
    FLiveKeyUnits = 0;
    FMask = 0;
    FCount = 0;
}

void TWordIndex::Rebuild(std::size_t aSize) {
    const std::vector<Slot> old = std::move(FSlots);
    const std::u16string keys = std::move(FKeys);
    FSlots.assign(aSize, Slot{});
    FKeys.clear();
    FKeys.reserve(FLiveKeyUnits);
    FLiveKeyUnits = 0;
    FMask = aSize - 1;
    FCount = 0;
    for (const Slot& slot : old)
        if (slot.word != nullptr)
            Insert(std::u16string_view(keys).substr(slot.keyAt, slot.keyLength), slot.hash, slot.word);
}

}  // namespace tivrel
