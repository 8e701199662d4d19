// Exact-match index from a key to the word filed under it, for the unknown-word
// list's common case: a word that recurs. Open addressing with linear probing;
// a slot holds the key's hash and the word, and a candidate is confirmed by
// comparing the key with the word's own key, so a lookup touches one slot and
// the word it finds (which the caller needs next anyway).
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

    // The word filed under exactly aKey, or nullptr.
    TUnknownWord* Find(std::u16string_view aKey, std::uint64_t aHash) const;
    // Files aWord under the key with hash aHash; a second word under an equal
    // key is not filed (the first one stays).
    void Insert(std::uint64_t aHash, TUnknownWord* aWord);
    // Forgets aWord, filed under a key with hash aHash; nothing if it is not there.
    void Erase(std::uint64_t aHash, const TUnknownWord* aWord);
    void Clear();

private:
    struct Slot {
        std::uint64_t hash = 0;
        TUnknownWord* word = nullptr;  // nullptr: free
    };
    std::size_t Home(std::uint64_t aHash) const { return static_cast<std::size_t>(aHash) & FMask; }
    void Grow();

    std::vector<Slot> FSlots;
    std::size_t FMask = 0;
    std::size_t FCount = 0;
};

}  // namespace tivrel
