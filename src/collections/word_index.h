// Exact-match index from a key to the word filed under it, for the unknown-word
// list's common case: a word that recurs. Open addressing with linear probing;
// a slot holds the key's full hash, its length and where the index keeps its
// own copy of the key, so a hit is confirmed without reaching through the word
// (the caller touches the word next anyway). A word answers to the key it was
// filed under, even when its text, and so its own key, changes later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "collections/unknown_word.h"

namespace tivrel {

class TWordIndex {
public:
    static std::uint64_t HashOf(std::u16string_view aKey);

    // The word filed under exactly aKey (with hash aHash), or nullptr.
    TUnknownWord* Find(std::u16string_view aKey, std::uint64_t aHash) const;
    // Files aWord under aKey (with hash aHash); a second word under an equal
    // key is not filed (the first one stays).
    void Insert(std::u16string_view aKey, std::uint64_t aHash, TUnknownWord* aWord);
    // Forgets aWord, filed under a key with hash aHash; nothing if it is not there.
    void Erase(std::uint64_t aHash, const TUnknownWord* aWord);
    void Clear();

private:
    struct Slot {
        std::uint64_t hash = 0;
        std::uint32_t keyAt = 0;  // in FKeys
        std::uint32_t keyLength = 0;
        TUnknownWord* word = nullptr;  // nullptr: free
    };
    std::size_t Home(std::uint64_t aHash) const { return static_cast<std::size_t>(aHash) & FMask; }
    std::u16string_view KeyOf(const Slot& aSlot) const { return {FKeys.data() + aSlot.keyAt, aSlot.keyLength}; }
    bool Holds(const Slot& aSlot, std::u16string_view aKey, std::uint64_t aHash) const {
        return aSlot.hash == aHash && aSlot.keyLength == aKey.size() && KeyOf(aSlot) == aKey;
    }
    // Files every word again in aSize slots, packing the keys.
    void Rebuild(std::size_t aSize);

    std::vector<Slot> FSlots;
    std::size_t FMask = 0;
    std::size_t FCount = 0;
    // The filed keys one after another; an erased word's key stays until the
    // keys are packed again (when the slots grow or the dead keys outweigh the live).
    std::u16string FKeys;
    std::size_t FLiveKeyUnits = 0;
};

}  // namespace tivrel
