/*
 * Keeps the entries and a parallel array of views of their texts, and answers exact and prefix
 * lookups by binary search. Lookups rely on sorted order: an added entry goes to the end and drops
 * the prefix index, and Sort restores the order, realigns the views and rebuilds the index. Cheap
 * filters on the first character and on hashed prefixes turn texts away before the search, which
 * is narrowed to a prefix's range where there is one. Find then walks down from the insertion
 * point to reach shorter entries.
 */
#include "segment/special_word_list.h"

#include <algorithm>

#include "segment/char_classes.h"

namespace tivrel::segment {
namespace {

// Gives "New" for "New York", and an empty view when the first character is neither letter nor
// digit, which ends the walk in Find.
std::u16string_view LeadingWord(std::u16string_view aText) {
    std::size_t n = 0;
    while (n < aText.size() && IsLetterOrDigitChar(aText[n])) ++n;
    return aText.substr(0, n);
}

std::uint64_t PrefixHash(std::uint64_t aKey) { return aKey * 0x9E3779B97F4A7C15ull; }
std::size_t PrefixSlot(std::uint64_t aHash, std::size_t aMask) {
    // The low bits of the product depend on the key's last code unit alone; from bit 40 up the
    // earlier units count too.
    return static_cast<std::size_t>(aHash >> 40) & aMask;
}
std::size_t PrefixBit(std::uint64_t aHash) { return static_cast<std::size_t>(aHash >> 20) & 0xFFFF; }

}  // namespace

TQmLSpecialWordList::TQmLSpecialWordList(const std::u16string& aFileName) {
    if (!aFileName.empty()) LoadFromFile(aFileName, false);
}

// Marks are only ever added here, so after a removal they must be reset and built again from the
// remaining entries. An empty entry has no first character but begins any text, hence the separate
// count.
void TQmLSpecialWordList::Index(const TQmLSpecialWord& aWord) {
    if (aWord.FText.empty())
        ++FEmptyEntries;
    else
        FFirstChars.set(aWord.FText[0]);
    if (aWord.FText.size() == 1) FSingleChars.set(aWord.FText[0]);
}

void TQmLSpecialWordList::IndexPrefixes() {
    // The ranges in order, then the table at most half full.
    std::vector<TPrefixRange> ranges;
    // Needs sorted keys. "An", "Ana", "Anna", "Anne" give the ranges 0..1 for "An", 1..2 for "Ana"
    // (three set) and 2..4 for "Ann" (fourths has bits 33 and 37, for "a" and "e").
    for (std::size_t i = 0; i < FKeys.size();) {
        const std::size_t length = std::min(FKeys[i].size(), kPrefix);
        if (length < 2) {
            ++i;
            continue;
        }
        const std::uint64_t key = PrefixKey(FKeys[i], length);
        std::size_t j = i + 1;
        // A two-unit range takes equal entries only, so "Ana" does not join "An".
        while (j < FKeys.size() && FKeys[j].size() >= length && (length == kPrefix || FKeys[j].size() == length) &&
               PrefixKey(FKeys[j], length) == key)
            ++j;
        TPrefixRange range{key, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
        if (length == kPrefix) {
            for (std::size_t k = i; k < j; ++k) {
                if (FKeys[k].size() == kPrefix)
                    range.three = true;
                else
                    range.fourths |= std::uint64_t{1} << (FKeys[k][kPrefix] & 63);
            }
        }
        ranges.push_back(range);
        i = j;
    }
    // A power of two lets the mask wrap the slots, and the free half guarantees that probing for
    // an absent key stops.
    std::size_t size = 16;
    while (size < 2 * ranges.size()) size *= 2;
    FPrefixes.assign(size, TPrefixRange{});
    FPrefixBits.reset();
    const std::size_t mask = size - 1;
    for (const TPrefixRange& range : ranges) {
        const std::uint64_t hash = PrefixHash(range.key);
        FPrefixBits.set(PrefixBit(hash));
        std::size_t slot = PrefixSlot(hash, mask);
        while (FPrefixes[slot].to != 0) slot = (slot + 1) & mask;
        FPrefixes[slot] = range;
    }
    FIndexed = true;
}

const TQmLSpecialWordList::TPrefixRange* TQmLSpecialWordList::PrefixRange(std::u16string_view aText,
                                                                          std::size_t aLength) const {
    const std::uint64_t key = PrefixKey(aText, aLength);
    const std::uint64_t hash = PrefixHash(key);
    // A clear bit proves the key absent; a set one may belong to another key, so the table
    // decides. Callers check FIndexed first, as the table may be empty otherwise.
    if (!FPrefixBits.test(PrefixBit(hash))) return nullptr;
    const std::size_t mask = FPrefixes.size() - 1;
    for (std::size_t slot = PrefixSlot(hash, mask);; slot = (slot + 1) & mask) {
        const TPrefixRange& range = FPrefixes[slot];
        if (range.to == 0) return nullptr;
        if (range.key == key) return &range;
    }
}

std::int32_t TQmLSpecialWordList::Add(std::unique_ptr<TQmLSpecialWord> aWord) {
    Index(*aWord);
    FIndexed = false;
    FKeys.push_back(aWord->FText);  // the entry's heap place keeps the view valid
    FItems.push_back(std::move(aWord));
    return Count() - 1;
}

void TQmLSpecialWordList::Delete(std::int32_t aIndex) {
    if (aIndex < 0 || aIndex >= Count()) return;
    FItems.erase(FItems.begin() + aIndex);
    FKeys.erase(FKeys.begin() + aIndex);
    // Other entries may share the deleted one's characters, so single bits cannot simply be
    // cleared.
    FFirstChars.reset();
    FSingleChars.reset();
    FEmptyEntries = 0;
    for (const auto& item : FItems) Index(*item);
    // Erasing keeps the order but shifts positions, so the ranges are rebuilt; an unindexed list
    // may be unsorted and stays unindexed.
    if (FIndexed) IndexPrefixes();
}

void TQmLSpecialWordList::Clear() {
    FItems.clear();
    FKeys.clear();
    FFirstChars.reset();
    FSingleChars.reset();
    FEmptyEntries = 0;
    FPrefixes.clear();
    // FPrefixBits can keep old bits: they are not read while this is false, and IndexPrefixes
    // resets them.
    FIndexed = false;
}

void TQmLSpecialWordList::Sort() {
    std::sort(FItems.begin(), FItems.end(), [this](const auto& a, const auto& b) {
        return FComparer.Compare(*a, *b) < 0;
    });
    // Sorting moved only the pointers, so the views must be lined up with them again before
    // indexing.
    for (std::size_t i = 0; i < FItems.size(); ++i) FKeys[i] = FItems[i]->FText;
    IndexPrefixes();
}

// The result is a position in the whole list even when a range is given, and may be Count(), which
// IsEntry rejects.
std::int32_t TQmLSpecialWordList::LowerBound(std::u16string_view aText, const TPrefixRange* aRange) const {
    const auto it = std::lower_bound(FKeys.begin() + (aRange != nullptr ? aRange->from : 0),
                                     aRange != nullptr ? FKeys.begin() + aRange->to : FKeys.end(), aText,
                                     [this](std::u16string_view item, std::u16string_view key) {
                                         return FComparer.Compare(item, key) < 0;
                                     });
    return static_cast<std::int32_t>(it - FKeys.begin());
}

bool TQmLSpecialWordList::BinarySearch(std::u16string_view aText, std::int32_t& aIndex) const {
    aIndex = LowerBound(aText, SearchRange(aText));
    return IsEntry(aIndex, aText);
}

const TQmLSpecialWord* TQmLSpecialWordList::FindEqual(std::u16string_view aText) const {
    if (!aText.empty() && !MayStartWith(aText[0])) return nullptr;
    if (FIndexed && aText.size() == 2 && PrefixRange(aText, 2) == nullptr) return nullptr;
    const TPrefixRange* range = SearchRange(aText);
    // Fourth units share bits ("!" and "a" both give 33), so a pass here still needs the search
    // below.
    if (FIndexed && aText.size() >= kPrefix) {
        // An equal entry is the three units alone or has the text's fourth.
        if (range == nullptr || !(aText.size() == kPrefix ? range->three : FourthMayFollow(*range, aText)))
            return nullptr;
    }
    const std::int32_t index = LowerBound(aText, range);
    return IsEntry(index, aText) ? &(*this)[index] : nullptr;
}

bool TQmLSpecialWordList::Find(std::u16string_view aText, std::int32_t& aPos) const {
    // Only an entry that begins with the text's first character (or an empty
    // one) can be equal to it or a prefix of it.
    if (!aText.empty() && !MayStartWith(aText[0])) return false;
    // Without an entry of three or more code units that can begin the text,
    // only a shorter entry can.
    const TPrefixRange* range = SearchRange(aText);
    if (FIndexed && aText.size() >= 2 && !LongEntryMayBegin(aText, range) && !ShortEntryBegins(aText)) return false;
    std::int32_t i = LowerBound(aText, range);
    if (IsEntry(i, aText)) {
        aPos = i;
        return true;
    }
    if (i == 0) return false;
    // Entries that are prefixes of the text sort right before it; walk down
    // while each entry shares the leading word of the one above it.
    --i;
    std::u16string_view candidate = FKeys[static_cast<std::size_t>(i)];
    if (aText.starts_with(candidate)) {
        aPos = i;
        return true;
    }
    // Prefixes of the text sort shortest first, so the first hit going down is the longest. With
    // "New", "New Jersey", "New York" and the text "New Market", i starts at 2, "New Jersey" fails
    // and "New" is found at 0. The walk may go below the range searched.
    while (i > 0) {
        --i;
        const std::u16string_view entry = FKeys[static_cast<std::size_t>(i)];
        const std::u16string_view word = LeadingWord(entry);
        if (word.empty() || !candidate.starts_with(word)) return false;
        candidate = entry;
        if (aText.starts_with(candidate)) {
            aPos = i;
            return true;
        }
    }
    return false;
}

}  // namespace tivrel::segment
