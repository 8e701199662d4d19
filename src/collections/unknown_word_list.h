// A keyed, sorted collection of unknown words that owns them. Keys are ordered
// by the user locale's case-sensitive linguistic comparison; lookups compare
// precomputed sort keys, and entries live in bounded blocks so that inserting
// into a list of a hundred thousand words does not move all of them. A key
// seen before is found by an exact-match index without any collation work:
// that is the common case of a check pass (most words recur).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "collections/unknown_word.h"
#include "collections/word_index.h"

namespace tivrel {

class TUnknownWordList {
public:
    TUnknownWordList();
    ~TUnknownWordList();
    TUnknownWordList(const TUnknownWordList&) = delete;
    TUnknownWordList& operator=(const TUnknownWordList&) = delete;

    int Count() const { return static_cast<int>(FCount); }

    // Files the word under KeyOf(aWord), creating it when new, and records the
    // segment (nil included). Returns the word, which stays owned by the list.
    TUnknownWord* Add(std::u16string_view aWord, const TSegmentData* aSegmentData);
    // Takes the word over unless its key is already present (sorted mode): then
    // the list is unchanged and the word is handed back to the caller.
    // Returns nullptr when the list took the word.
    std::unique_ptr<TUnknownWord> Add(std::unique_ptr<TUnknownWord> aUnknownWord);

    // Binary search for `aWord` exactly as given (callers pass a key). On a
    // miss, aIndex is the position at which the key would be inserted.
    bool Find(std::u16string_view aWord, int& aIndex) const;

    void Delete(int aIndex);
    void Delete(std::u16string_view aWord);
    std::unique_ptr<TUnknownWord> Extract(int aIndex);
    void Clear();

    // The key the word was filed under; NUL-ended, and stays where it is
    // while the word is in the list.
    std::u16string_view GetText(int aIndex) const;
    TUnknownWord* GetUnknownWord(int aIndex) const;

    // Hands every word over, with its key, to aKept when aKeep answers true
    // and to aOthers otherwise (freed when aOthers is null); this list ends
    // empty. Into an empty sorted list the words go in order, without any
    // collation work; into one that holds words, as Add puts them.
    void HandOver(const std::function<bool(const TUnknownWord&)>& aKeep, TUnknownWordList& aKept,
                  TUnknownWordList* aOthers);

    void BeginBulkInsert();
    void EndBulkInsert();
    bool IsSorted() const { return FBulkInsertCount <= 0; }

private:
    // What an entry files, in one heap block with its key (NUL-ended) and
    // the bytes of its sort key after it: entries stay two words wide, so
    // that a block moves little when a word goes in and a search touches
    // few cache lines, and a new word costs few allocations.
    struct Record {
        std::unique_ptr<TUnknownWord> word;
        std::uint32_t keySize;
        std::uint32_t sortSize;
        // Of the spelling the index also files the word under; 0: none.
        std::uint64_t spellingHash = 0;
        const char16_t* KeyUnits() const { return reinterpret_cast<const char16_t*>(this + 1); }
        std::u16string_view Key() const { return {KeyUnits(), keySize}; }
        // bytewise order == linguistic order of the key
        std::string_view SortBytes() const {
            return {reinterpret_cast<const char*>(KeyUnits() + keySize + 1), sortSize};
        }
    };
    struct RecordDeleter {
        void operator()(Record* aRecord) const;
    };
    using RecordPtr = std::unique_ptr<Record, RecordDeleter>;
    // A sort key: its first bytes as one number, which decides most
    // comparisons without reading the key's own storage, and the bytes.
    struct SortKey {
        explicit SortKey(std::string_view aBytes);
        std::uint64_t head;
        std::string_view bytes;
    };
    struct Entry {
        std::uint64_t head;  // of the record's sort bytes
        RecordPtr record;
    };
    using Block = std::vector<Entry>;
    struct Position {
        std::size_t block;
        std::size_t offset;
    };

    static bool Before(const Entry& aEntry, const SortKey& aKey);
    // Sorted position of a sort key: (found, global index, block position).
    bool Locate(const SortKey& aSortKey, std::size_t& aIndex, Position& aPos) const;
    Position PositionOf(std::size_t aIndex) const;
    const Entry& EntryAt(int aIndex) const;
    // aSpelling: the word's text when it is not the key, also filed in the index.
    void InsertAt(Position aPos, Entry aEntry, std::u16string_view aSpelling = {});
    Entry RemoveAt(int aIndex);
    void RebuildBlockIndex();  // the blocks' starts and last heads, and the count
    static Entry MakeEntry(std::u16string_view aKey, std::string_view aSortBytes, std::unique_ptr<TUnknownWord> aWord);
    void Forget(const Entry& aEntry);
    void FreeEntries();
    // Files an entry after all others (its key sorts after theirs).
    void Append(Entry aEntry);

    std::int32_t FBulkInsertCount = 0;
    platform::LinguisticComparer FComparer;
    std::vector<Block> FBlocks;
    std::vector<std::size_t> FStarts;       // global index of each block's first entry
    std::vector<std::uint64_t> FLastHeads;  // each block's last head: the search over blocks stays in them
    std::size_t FCount = 0;
    TWordIndex FExact;  // key -> word, the first one filed; and its first spelling -> word
    std::u16string FKeyBuffer;  // the key of the word being added, when it is not the word itself
};

}  // namespace tivrel
