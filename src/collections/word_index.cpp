/*
 * Maps exact UTF-16 text to word pointers it does not own, in a table whose size is a power of
 * two. Finding, filing and erasing start at the slot the folded hash picks and step forward until
 * a match or a free slot; keeping the table at most half full ensures that a free slot ends the
 * walk. Keys and spellings share the slots, told apart by kind bits stored with the length. Long
 * texts keep their tails in FTails, which Rebuild packs when it grows the table or drops dead
 * tails.
 */
#include "collections/word_index.h"

#include <algorithm>
#include <cstring>

namespace tivrel {

namespace {

// Equality of n units, a few at a time in registers (keys are short: a call
// to memcmp costs more than the comparison).
bool SameUnits(const char16_t* a, const char16_t* b, std::size_t n) {
    // Seven units are compared as four, two and one. memcpy makes the loads valid at any
    // alignment.
    for (; n >= 4; n -= 4, a += 4, b += 4) {
        std::uint64_t x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y) return false;
    }
    if (n >= 2) {
        std::uint32_t x, y;
        std::memcpy(&x, a, sizeof x);
        std::memcpy(&y, b, sizeof y);
        if (x != y) return false;
        n -= 2, a += 2, b += 2;
    }
    return n == 0 || *a == *b;
}

}  // namespace

std::uint32_t TWordIndex::TailAt(const Slot& aSlot) {
    std::uint32_t at;
    // Valid only for a slot with a tail: the offset lies in the units after the head, where a
    // short key has text.
    std::memcpy(&at, aSlot.units + kHeadUnits, sizeof at);
    return at;
}

bool TWordIndex::Holds(const Slot& aSlot, std::u16string_view aKey, std::uint32_t aHash, std::uint32_t aKinds) const {
    if (aSlot.hash != aHash || aSlot.Length() != aKey.size()) return false;
    // With aKinds 0 a spelling entry is refused; otherwise one shared kind bit is enough. The same
    // text can thus be filed once as a key and once as a spelling.
    if (aKinds == 0 ? aSlot.Kind() & kSpelling : !(aSlot.Kind() & aKinds)) return false;
    if (!HasTail(aSlot)) return SameUnits(aSlot.units, aKey.data(), aKey.size());
    return SameUnits(aSlot.units, aKey.data(), kHeadUnits) &&
           SameUnits(FTails.data() + TailAt(aSlot), aKey.data() + kHeadUnits, aKey.size() - kHeadUnits);
}

TUnknownWord* TWordIndex::FindFolded(std::u16string_view aKey, std::uint32_t aHash, std::uint32_t aKinds,
                                     const Slot*& aSlot) const {
    if (FSlots.empty()) return nullptr;
    // With 64 slots, hash 70 starts at slot 6, and the step after slot 63 is slot 0.
    for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
        const Slot& slot = FSlots[i];
        if (slot.word == nullptr) return nullptr;
        // The caller reads the word next: its line is on the way while the key is compared.
        if (slot.hash == aHash) __builtin_prefetch(slot.word);
        if (Holds(slot, aKey, aHash, aKinds)) {
            aSlot = &slot;
            return slot.word;
        }
    }
}

TUnknownWord* TWordIndex::Find(std::u16string_view aKey, std::uint64_t aHash) const {
    const Slot* slot = nullptr;
    return FindFolded(aKey, Fold(aHash), 0, slot);
}

TUnknownWord* TWordIndex::FindSpelling(std::u16string_view aSpelling, std::uint64_t aHash, bool& aFiledSpelling) const {
    const Slot* slot = nullptr;
    // A key entry without kOwnKey is passed over: the key of that text is another text, so the
    // word filed there need not be the one wanted.
    TUnknownWord* word = FindFolded(aSpelling, Fold(aHash), kSpelling | kOwnKey, slot);
    // The slot pointer stays null on a miss, so the word is tested first.
    aFiledSpelling = word != nullptr && (slot->Kind() & kSpelling) != 0;
    return word;
}

bool TWordIndex::Insert(std::u16string_view aKey, std::uint64_t aHash, TUnknownWord* aWord, bool aOwnKey) {
    return InsertFolded(aKey, Fold(aHash), aWord, aOwnKey ? kOwnKey : 0);
}

bool TWordIndex::InsertSpelling(std::u16string_view aSpelling, std::uint64_t aHash, TUnknownWord* aWord) {
    return InsertFolded(aSpelling, Fold(aHash), aWord, kSpelling);
}

bool TWordIndex::InsertFolded(std::u16string_view aKey, std::uint32_t aHash, TUnknownWord* aWord,
                              std::uint32_t aKind) {
    // Counts the entry to come: the 33rd in 64 slots doubles the table to 128. The mask needs a
    // power of two, hence 64 to begin with. The fixed 4096 units keep short tail stores from being
    // repacked over and over.
    if ((FCount + 1) * 2 > FSlots.size())
        Rebuild(FSlots.empty() ? 64 : FSlots.size() * 2);
    else if (FTails.size() > 2 * FLiveTailUnits + 4096)
        Rebuild(FSlots.size());
    for (std::size_t i = Home(aHash);; i = (i + 1) & FMask) {
        Slot& slot = FSlots[i];
        if (slot.word == nullptr) {
            slot = Slot{};
            slot.hash = aHash;
            slot.word = aWord;
            // The length must stay below 2^30, as the two bits above it hold the kind.
            slot.lengthAndKind = static_cast<std::uint32_t>(aKey.size()) | aKind;
            if (!HasTail(slot)) {
                std::copy(aKey.begin(), aKey.end(), slot.units);
            } else {
                std::copy(aKey.begin(), aKey.begin() + kHeadUnits, slot.units);
                // The offset is taken before the tail is appended, so it marks the tail's first
                // unit.
                const auto tailAt = static_cast<std::uint32_t>(FTails.size());
                std::memcpy(slot.units + kHeadUnits, &tailAt, sizeof tailAt);
                FTails += aKey.substr(kHeadUnits);
                FLiveTailUnits += aKey.size() - kHeadUnits;
            }
            ++FCount;
            return true;
        }
        // Whether a key is its own key plays no part here: an equal key of either sort blocks the
        // new one.
        if (Holds(slot, aKey, aHash, aKind & kSpelling)) return false;
    }
}

void TWordIndex::Erase(std::uint64_t aHash, const TUnknownWord* aWord) { EraseKind(aHash, aWord, false); }

void TWordIndex::EraseSpelling(std::uint64_t aHash, const TUnknownWord* aWord) { EraseKind(aHash, aWord, true); }

void TWordIndex::EraseKind(std::uint64_t aHash, const TUnknownWord* aWord, bool aSpelling) {
    if (FSlots.empty()) return;
    std::size_t hole = Home(Fold(aHash));
    // The text is not at hand, so the entry is recognised by its word and by being a spelling or
    // not.
    while (FSlots[hole].word != aWord || ((FSlots[hole].Kind() & kSpelling) != 0) != aSpelling) {
        if (FSlots[hole].word == nullptr) return;
        hole = (hole + 1) & FMask;
    }
    // Must be read before the slot is overwritten. The units themselves stay in FTails as dead
    // ones.
    FLiveTailUnits -= TailOf(FSlots[hole]).size();
    // Backward-shift deletion keeps every probe sequence unbroken without tombstones.
    for (std::size_t next = (hole + 1) & FMask; FSlots[next].word != nullptr; next = (next + 1) & FMask) {
        const std::size_t home = Home(FSlots[next].hash);
        // An entry may fill the hole only if its home is not past the hole. With the hole at 6 and
        // an entry at 7, home 5 gives 2 >= 1 and it moves; home 7 gives 0 >= 1 and it stays, since
        // a search from 7 would miss it at 6.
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
    // With no slots lookups return at once, and the next insertion allocates 64 again.
    FSlots.clear();
    FTails.clear();
    FLiveTailUnits = 0;
    FMask = 0;
    FCount = 0;
}

void TWordIndex::Rebuild(std::size_t aSize) {
    // Moved aside because InsertFolded fills the members anew. aSize must be a power of two with
    // room for the entries at half load, so that no insertion below rebuilds again.
    const std::vector<Slot> old = std::move(FSlots);
    const std::u16string tails = std::move(FTails);
    FSlots.assign(aSize, Slot{});
    FTails.clear();
    FTails.reserve(FLiveTailUnits);
    FLiveTailUnits = 0;
    FMask = aSize - 1;
    FCount = 0;
    std::u16string key;
    for (const Slot& slot : old) {
        if (slot.word == nullptr) continue;
        key.assign(HeadOf(slot));
        // The offset refers to the old tails, not to FTails, which is being refilled.
        if (HasTail(slot)) key += std::u16string_view(tails).substr(TailAt(slot), slot.Length() - kHeadUnits);
        // The slot's hash is already folded and serves any table size, so nothing is hashed again.
        InsertFolded(key, slot.hash, slot.word, slot.Kind());
    }
}

}  // namespace tivrel
