// Exact-match index from a key to the word filed under it, for the unknown-word
// list's common case: a word that recurs. Open addressing with linear probing
// over slots of half a cache line: a slot holds the key's hash, its length and
// the key itself when it is short (most are), else its first units (the tail
// lives in the index's own store), so a hit is confirmed without reaching
// through the word, which is fetched meanwhile. (Slots of a whole line,
// holding nearly every key, measured no faster: the doubled table costs what
// the tails save.) A word answers to the key it was filed under, even when its
// text, and so its own key, changes later. A word may also be filed under the
// spelling it was first seen in, when that is not its key: a recurring
// spelling is then found without computing its key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "collections/unknown_word.h"
#include "collections/word_hash.h"

namespace tivrel {

class TWordIndex {
public:
    static std::uint64_t HashOf(std::u16string_view aKey) { return WordHash(aKey); }

    // The word filed under exactly aKey (with hash aHash), or nullptr.
    TUnknownWord* Find(std::u16string_view aKey, std::uint64_t aHash) const;
    // The word a spelling of it files: one filed under exactly aSpelling by
    // InsertSpelling (aFiledSpelling set), or under a key equal to aSpelling
    // that is its own key. nullptr if neither.
    TUnknownWord* FindSpelling(std::u16string_view aSpelling, std::uint64_t aHash, bool& aFiledSpelling) const;
    // Files aWord under aKey (with hash aHash; aOwnKey: KeyOf(aKey) == aKey);
    // a second word under an equal key is not filed (the first one stays).
    // Whether aWord was filed.
    bool Insert(std::u16string_view aKey, std::uint64_t aHash, TUnknownWord* aWord, bool aOwnKey);
    // Files aWord under a spelling whose key aWord is filed under (with hash
    // aHash), unless that spelling is filed already. Whether aWord was filed.
    bool InsertSpelling(std::u16string_view aSpelling, std::uint64_t aHash, TUnknownWord* aWord);
    // Forgets aWord, filed under a key (or, by InsertSpelling, a spelling)
    // with hash aHash; nothing if it is not there.
    void Erase(std::uint64_t aHash, const TUnknownWord* aWord);
    void EraseSpelling(std::uint64_t aHash, const TUnknownWord* aWord);
    void Clear();

private:
    static constexpr std::size_t kSlotBytes = 32;
    static constexpr std::size_t kUnits = (kSlotBytes - sizeof(void*) - 2 * sizeof(std::uint32_t)) / sizeof(char16_t);
    // A key of more than kUnits: its first kHeadUnits here, the place of the rest in the last units.
    static constexpr std::size_t kHeadUnits = kUnits - sizeof(std::uint32_t) / sizeof(char16_t);
    // The kind of an entry, in the top bits of its key's length.
    static constexpr std::uint32_t kSpelling = 1u << 31;  // filed by InsertSpelling
    static constexpr std::uint32_t kOwnKey = 1u << 30;    // a key that is its own key
    static constexpr std::uint32_t kLengthMask = kOwnKey - 1;
    struct alignas(kSlotBytes) Slot {
        TUnknownWord* word = nullptr;  // nullptr: free
        std::uint32_t hash = 0;  // folded to 32 bits: the home and a first filter
        std::uint32_t lengthAndKind = 0;  // the key's length and the entry's kind
        char16_t units[kUnits] = {};  // the whole key, or its head and where its tail is in FTails
        std::uint32_t Length() const { return lengthAndKind & kLengthMask; }
        std::uint32_t Kind() const { return lengthAndKind & ~kLengthMask; }
    };
    static_assert(sizeof(Slot) == kSlotBytes);

    static std::uint32_t Fold(std::uint64_t aHash) { return static_cast<std::uint32_t>(aHash ^ (aHash >> 32)); }
    std::size_t Home(std::uint32_t aHash) const { return aHash & FMask; }
    static bool HasTail(const Slot& aSlot) { return aSlot.Length() > kUnits; }
    static std::uint32_t TailAt(const Slot& aSlot);
    std::u16string_view HeadOf(const Slot& aSlot) const {
        return {aSlot.units, HasTail(aSlot) ? kHeadUnits : aSlot.Length()};
    }
    std::u16string_view TailOf(const Slot& aSlot) const {
        return HasTail(aSlot) ? std::u16string_view(FTails).substr(TailAt(aSlot), aSlot.Length() - kHeadUnits)
                              : std::u16string_view{};
    }
    // Whether the slot files aKey (with folded hash aHash) as one of aKinds
    // (0: a key entry of either kind).
    bool Holds(const Slot& aSlot, std::u16string_view aKey, std::uint32_t aHash, std::uint32_t aKinds) const;
    TUnknownWord* FindFolded(std::u16string_view aKey, std::uint32_t aHash, std::uint32_t aKinds,
                             const Slot*& aSlot) const;
    // aKind: 0 or kOwnKey for a key, kSpelling for a spelling.
    bool InsertFolded(std::u16string_view aKey, std::uint32_t aHash, TUnknownWord* aWord, std::uint32_t aKind);
    void EraseKind(std::uint64_t aHash, const TUnknownWord* aWord, bool aSpelling);
    // Files every word again in aSize slots, packing the tails.
    void Rebuild(std::size_t aSize);

    std::vector<Slot> FSlots;
    std::size_t FMask = 0;
    std::size_t FCount = 0;
    // The tails of long keys one after another; an erased word's tail stays
    // until the tails are packed again (when the slots grow, or when the dead
    // tails outweigh the live ones).
    std::u16string FTails;
    std::size_t FLiveTailUnits = 0;
};

}  // namespace tivrel
