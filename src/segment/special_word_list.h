// The sorted, owning list of special words with the prefix search the
// tokenizer uses to keep names and phrases whole.
#pragma once

#include <bitset>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "segment/special_word.h"

namespace tivrel::segment {

// Raised when a special-words file exists but cannot be read (another
// program holds it open, say); names the file.
class ESpecialWordsReadError : public std::runtime_error {
public:
    explicit ESpecialWordsReadError(std::u16string aFileName);
    const std::u16string& FileName() const { return FFileName; }

private:
    std::u16string FFileName;
};

class TQmLSpecialWordList {
public:
    // Loads aFileName (not as an addendum) when it is not empty.
    explicit TQmLSpecialWordList(const std::u16string& aFileName = {});
    TQmLSpecialWordList(const TQmLSpecialWordList&) = delete;
    TQmLSpecialWordList& operator=(const TQmLSpecialWordList&) = delete;
    TQmLSpecialWordList(TQmLSpecialWordList&&) = default;
    TQmLSpecialWordList& operator=(TQmLSpecialWordList&&) = default;

    // Reads a special-words file and sorts the list. Not an addendum: the list
    // is emptied first and entries get upper-case twins. A missing file or an
    // empty name leaves the list as it is. Throws ESpecialWordsReadError when
    // the file exists but cannot be read.
    void LoadFromFile(const std::u16string& aFileName, bool aIsAddendum);
    // Parses file contents (byte-order mark included) as LoadFromFile does.
    void LoadFromBytes(std::string_view aBytes, bool aIsAddendum);

    // An entry whose text is a prefix of aText (the text from some position
    // to the end of its segment); aPos is left unchanged when there is none.
    bool Find(std::u16string_view aText, std::int32_t& aPos) const;

    // --- the generic list's operations ---
    std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
    const TQmLSpecialWord& operator[](std::int32_t aIndex) const { return *FItems[static_cast<std::size_t>(aIndex)]; }
    const TQmLSpecialWord& Items(std::int32_t aIndex) const { return (*this)[aIndex]; }
    std::int32_t Add(std::unique_ptr<TQmLSpecialWord> aWord);
    void Delete(std::int32_t aIndex);
    void Clear();
    void Sort();
    // True when an equal entry exists; aIndex is then the first equal entry,
    // otherwise the number of entries that sort before the item.
    bool BinarySearch(const TQmLSpecialWord& aItem, std::int32_t& aIndex) const {
        return BinarySearch(std::u16string_view(aItem.FText), aIndex);
    }
    bool BinarySearch(std::u16string_view aText, std::int32_t& aIndex) const;
    // The first entry equal to aText, or null.
    const TQmLSpecialWord* FindEqual(std::u16string_view aText) const;
    const TQmLSpecialWordComparer& Comparer() const { return FComparer; }

    // False when no entry can begin the text at c: most words of a text
    // start with a character no name starts with, and need no search.
    bool MayStartWith(char16_t c) const { return FEmptyEntries > 0 || FFirstChars.test(c); }

private:
    void Index(const TQmLSpecialWord& aWord);

    // The entries that begin with the same three code units lie side by
    // side once the list is sorted: searching only among them gives the
    // answer a search of the whole list gives, and a text that begins no
    // entry so needs no search unless a shorter entry begins it. Entries of
    // two code units are indexed as well (as a range of their equal
    // entries). Rebuilt by Sort and Delete, dropped by Add (the list may then
    // be out of order and is searched whole).
    struct TPrefixRange {
        std::uint64_t key = 0;
        std::int32_t from = 0;
        std::int32_t to = 0;  // 0: a free slot
        // Of three-unit ranges: whether an entry is the three units alone,
        // and a bit (by its low six bits) for each longer entry's fourth
        // unit. Most texts that begin like an entry go on otherwise.
        bool three = false;
        std::uint64_t fourths = 0;
    };
    static constexpr std::size_t kPrefix = 3;
    // The key of the first aLength (2 or 3) code units of aText.
    static std::uint64_t PrefixKey(std::u16string_view aText, std::size_t aLength) {
        std::uint64_t key = aLength;
        for (std::size_t i = 0; i < aLength; ++i) key = key << 16 | aText[i];
        return key;
    }
    void IndexPrefixes();
    // The indexed entries that begin with (aLength of 3) or equal (aLength
    // of 2) the first aLength code units of aText, or null.
    const TPrefixRange* PrefixRange(std::u16string_view aText, std::size_t aLength) const;
    // The three-unit range of aText for the searches: null when the list is
    // not indexed, aText is shorter or no entry begins with those units.
    const TPrefixRange* SearchRange(std::u16string_view aText) const {
        return FIndexed && aText.size() >= kPrefix ? PrefixRange(aText, kPrefix) : nullptr;
    }
    // False when no entry of three or more code units can begin aText
    // (aRange: its SearchRange).
    static bool LongEntryMayBegin(std::u16string_view aText, const TPrefixRange* aRange) {
        return aRange != nullptr && (aRange->three || (aText.size() > kPrefix && FourthMayFollow(*aRange, aText)));
    }
    static bool FourthMayFollow(const TPrefixRange& aRange, std::u16string_view aText) {
        return (aRange.fourths >> (aText[kPrefix] & 63) & 1) != 0;
    }
    // Whether an entry shorter than three code units begins aText.
    bool ShortEntryBegins(std::u16string_view aText) const {
        return FEmptyEntries > 0 || FSingleChars.test(aText[0]) ||
               (aText.size() >= 2 && PrefixRange(aText, 2) != nullptr);
    }
    // The first entry not before aText, searched within aRange (its
    // SearchRange) when there is one.
    std::int32_t LowerBound(std::u16string_view aText, const TPrefixRange* aRange) const;
    bool IsEntry(std::int32_t aIndex, std::u16string_view aText) const {
        return aIndex < Count() && FKeys[static_cast<std::size_t>(aIndex)] == aText;
    }

    TQmLSpecialWordComparer FComparer;
    std::vector<std::unique_ptr<TQmLSpecialWord>> FItems;
    std::vector<std::u16string_view> FKeys;  // the entries' texts, side by side for the searches
    std::bitset<0x10000> FFirstChars;  // first code units of the entries
    std::int32_t FEmptyEntries = 0;
    std::bitset<0x10000> FSingleChars;  // the entries of one code unit
    std::vector<TPrefixRange> FPrefixes;  // open addressing, a power of two long
    // A bit for each key's hash: the table is large, and most texts begin
    // no entry; the bits answer them from the first-level cache.
    std::bitset<0x10000> FPrefixBits;
    bool FIndexed = false;
};

}  // namespace tivrel::segment
