/*
 * Owns words in key order, spread over blocks of at most 256 entries, beside two arrays that give
 * each block's first global index and last sort-key head. In sorted mode a spelling being added is
 * first looked up by hash in FExact; on a miss its sort key is computed, its place searched over
 * the blocks and then inside one, and a record made that holds word, key and sort bytes together.
 * Inserting patches the two arrays, while removing, bulk sorting and handing over rebuild them.
 * Between BeginBulkInsert and the matching EndBulkInsert new entries go at the end, unsorted.
 */
#include "collections/unknown_word_list.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <new>
#include <stdexcept>

namespace tivrel {
namespace {

// Blocks split when they pass this size; insertion moves at most this many entries.
constexpr std::size_t kMaxBlock = 256;

// The first eight bytes big-endian, padded with zeros: the numbers compare
// as the bytes do.
std::uint64_t HeadOf(std::string_view aBytes) {
    std::uint64_t head = 0;
    // The bytes 61 62 give 0x6162000000000000. Equal heads do not prove equal keys: 61 and 61 00
    // give the same number, so a tie has to be settled on the bytes. The cast keeps a byte above
    // 7F from being sign-extended over the earlier ones.
    for (std::size_t i = 0; i < sizeof(head); ++i)
        head = (head << 8) | (i < aBytes.size() ? static_cast<unsigned char>(aBytes[i]) : 0u);
    return head;
}

}  // namespace

// Only a view of the bytes is kept: the caller's string must outlive the search.
TUnknownWordList::SortKey::SortKey(std::string_view aBytes) : head(HeadOf(aBytes)), bytes(aBytes) {}

TUnknownWordList::TUnknownWordList() : FComparer(platform::LinguisticComparer::Case::Sensitive) {}

TUnknownWordList::~TUnknownWordList() { Clear(); }

// Leaves FStarts, FLastHeads and FCount stale; Clear rebuilds them afterwards.
void TUnknownWordList::FreeEntries() {
    // Records and words were allocated one after another as words came in:
    // freed in the order of their addresses, the allocator walks memory
    // forwards instead of jumping to a random line for every block.
    std::vector<Record*> records;
    try {
        // All the room is taken up front, so no push_back below can throw while released records
        // are held by plain pointers. FCount is an upper bound, since HandOver may have moved some
        // entries out.
        records.reserve(FCount);
    } catch (const std::bad_alloc&) {
        FBlocks.clear();  // in the order of the list, then
        return;
    }
    for (Block& block : FBlocks)
        for (Entry& entry : block)
            if (entry.record) records.push_back(entry.record.release());  // handed over: moved out
    // std::less orders pointers into unrelated allocations, which the built-in comparison does not
    // promise.
    std::sort(records.begin(), records.end(), std::less<Record*>());
    for (Record* record : records) RecordDeleter()(record);
    FBlocks.clear();
}

void TUnknownWordList::RecordDeleter::operator()(Record* aRecord) const {
    // The record was built by placement new in a block longer than its type, so it is destroyed by
    // hand, which frees its word, and the raw block is released after that.
    aRecord->~Record();
    ::operator delete(aRecord);
}

// Lays out one block as record, key, NUL, sort bytes. A key of 3 units with 5 sort bytes takes
// sizeof(Record) + 8 + 5 bytes. Both texts are copied, so the caller's buffers may be reused
// afterwards.
TUnknownWordList::Entry TUnknownWordList::MakeEntry(std::u16string_view aKey, std::string_view aSortBytes,
                                                    std::unique_ptr<TUnknownWord> aWord) {
    const std::size_t keyBytes = (aKey.size() + 1) * sizeof(char16_t);
    void* block = ::operator new(sizeof(Record) + keyBytes + aSortBytes.size());
    // The word is moved only once the allocation has succeeded; if that throws, aWord still owns
    // it.
    RecordPtr record(new (block) Record{std::move(aWord), static_cast<std::uint32_t>(aKey.size()),
                                        static_cast<std::uint32_t>(aSortBytes.size()), 0});
    char* after = reinterpret_cast<char*>(record.get() + 1);
    std::memcpy(after, aKey.data(), aKey.size() * sizeof(char16_t));
    std::memset(after + aKey.size() * sizeof(char16_t), 0, sizeof(char16_t));
    std::memcpy(after + keyBytes, aSortBytes.data(), aSortBytes.size());
    return Entry{HeadOf(aSortBytes), std::move(record)};
}

// Blocks of 128, 128 and 40 entries give the starts 0, 128, 256 and the count 296. No block may be
// empty, because the last entry of each is read; with no blocks at all the count becomes 0.
void TUnknownWordList::RebuildBlockIndex() {
    FStarts.resize(FBlocks.size());
    FLastHeads.resize(FBlocks.size());
    std::size_t start = 0;
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        FStarts[b] = start;
        FLastHeads[b] = FBlocks[b].back().head;
        start += FBlocks[b].size();
    }
    FCount = start;
}

bool TUnknownWordList::Before(const Entry& aEntry, const SortKey& aKey) {
    // The record is read only when the heads tie. string_view compares chars as unsigned bytes,
    // which agrees with the order of the heads.
    return aEntry.head != aKey.head ? aEntry.head < aKey.head : aEntry.record->SortBytes() < aKey.bytes;
}

// Needs the entries in sorted order. On a miss, aIndex and aPos tell where the key would go.
bool TUnknownWordList::Locate(const SortKey& aSortKey, std::size_t& aIndex,
                              Position& aPos) const {
    if (FBlocks.empty()) {
        // There is no block behind this position yet; InsertAt makes the first one.
        aIndex = 0;
        aPos = {0, 0};
        return false;
    }
    // First block whose last key is not below the key; past the end: append.
    const auto last = std::lower_bound(FLastHeads.begin(), FLastHeads.end(), aSortKey.head);
    std::size_t block = static_cast<std::size_t>(last - FLastHeads.begin());
    // Keys sharing their first eight bytes can fill several blocks that end in the same head, so
    // among those the full bytes decide which block to enter.
    while (block < FBlocks.size() && FLastHeads[block] == aSortKey.head && Before(FBlocks[block].back(), aSortKey))
        ++block;
    if (block == FBlocks.size()) {
        // A key above all others goes at the end of the last block instead of opening a new one.
        aPos = {FBlocks.size() - 1, FBlocks.back().size()};
        aIndex = FCount;
        return false;
    }
    const Block& entries = FBlocks[block];
    const auto entry = std::lower_bound(entries.begin(), entries.end(), aSortKey,
                                        [](const Entry& e, const SortKey& key) { return Before(e, key); });
    aPos = {block, static_cast<std::size_t>(entry - entries.begin())};
    // Offset 5 in a block that starts at 128 is global index 133.
    aIndex = FStarts[block] + aPos.offset;
    return entry != entries.end() && entry->head == aSortKey.head && entry->record->SortBytes() == aSortKey.bytes;
}

TUnknownWordList::Position TUnknownWordList::PositionOf(std::size_t aIndex) const {
    // Finds the first block starting after the index; the one before it holds the entry. With
    // starts 0, 128, 256, index 128 gives block 1, offset 0. The index must be below FCount.
    auto next = std::upper_bound(FStarts.begin(), FStarts.end(), aIndex);
    const std::size_t block = static_cast<std::size_t>(next - FStarts.begin()) - 1;
    return {block, aIndex - FStarts[block]};
}

const TUnknownWordList::Entry& TUnknownWordList::EntryAt(int aIndex) const {
    // The sign is tested before the cast, which would turn a negative index into a huge one.
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FCount)
        throw std::out_of_range("unknown-word list index out of range");
    const Position pos = PositionOf(static_cast<std::size_t>(aIndex));
    return FBlocks[pos.block][pos.offset];
}

// Must run while the record is alive, as the key is hashed from it. The spelling's text is not
// kept, so its stored hash leads to that entry. A word that was not filed under its key leaves the
// index as it is, since entries are matched by word pointer.
void TUnknownWordList::Forget(const Entry& aEntry) {
    FExact.Erase(TWordIndex::HashOf(aEntry.record->Key()), aEntry.record->word.get());
    if (aEntry.record->spellingHash != 0) FExact.EraseSpelling(aEntry.record->spellingHash, aEntry.record->word.get());
}

void TUnknownWordList::InsertAt(Position aPos, Entry aEntry, std::u16string_view aSpelling) {
    Record& record = *aEntry.record;
    const bool filed = FExact.Insert(record.Key(), TWordIndex::HashOf(record.Key()), record.word.get(),
                                     TUnknownWord::IsOwnKey(record.Key()));
    // Under its spelling only while it is found under its key: so a spelling
    // always finds what its key finds.
    if (filed && !aSpelling.empty()) {
        const std::uint64_t hash = TWordIndex::HashOf(aSpelling);
        // A hash of 0 is not filed, because 0 in the record means that there is no spelling to
        // erase.
        if (hash != 0 && FExact.InsertSpelling(aSpelling, hash, record.word.get())) record.spellingHash = hash;
    }
    if (FBlocks.empty()) {
        FBlocks.emplace_back();
        FStarts.push_back(0);
        // A placeholder, overwritten with the real head once the entry is in.
        FLastHeads.push_back(0);
        aPos = {0, 0};
    }
    Block& block = FBlocks[aPos.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(aPos.offset), std::move(aEntry));
    ++FCount;
    // Only the blocks after this one start later: no full rebuild per word.
    for (std::size_t b = aPos.block + 1; b < FStarts.size(); ++b) ++FStarts[b];
    // The new entry may have become the block's last.
    FLastHeads[aPos.block] = block.back().head;
    if (block.size() > kMaxBlock) {
        // At 257 entries the lower block keeps 128 and the new one takes 129.
        Block upper(std::make_move_iterator(block.begin() + kMaxBlock / 2),
                    std::make_move_iterator(block.end()));
        block.erase(block.begin() + kMaxBlock / 2, block.end());
        const auto after = static_cast<std::ptrdiff_t>(aPos.block) + 1;
        FStarts.insert(FStarts.begin() + after, FStarts[aPos.block] + block.size());
        FLastHeads[aPos.block] = block.back().head;
        FLastHeads.insert(FLastHeads.begin() + after, upper.back().head);
        // Done last: block refers into FBlocks, and this insertion can move the blocks.
        FBlocks.insert(FBlocks.begin() + after, std::move(upper));
    }
}

TUnknownWordList::Entry TUnknownWordList::RemoveAt(int aIndex) {
    EntryAt(aIndex);  // range check
    const Position pos = PositionOf(static_cast<std::size_t>(aIndex));
    Block& block = FBlocks[pos.block];
    Entry entry = std::move(block[pos.offset]);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos.offset));
    // An empty block would break the rebuild below, which reads each block's last entry.
    if (block.empty()) FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(pos.block));
    RebuildBlockIndex();
    Forget(entry);
    // The caller now owns the entry: Delete drops it and so frees the word, Extract takes the word
    // out first.
    return entry;
}

TUnknownWord* TUnknownWordList::Add(std::u16string_view aWord, const TSegmentData* aSegmentData) {
    // A recurring spelling, the common case, costs no string and one probe,
    // without its key: equal text, equal key. The spelling a word was made
    // with, while it is still the word's text, is the text: nothing to update.
    if (IsSorted()) {
        bool filedSpelling = false;
        if (TUnknownWord* word = FExact.FindSpelling(aWord, TWordIndex::HashOf(aWord), filedSpelling)) {
            // A hit through a key entry says nothing of the word's present text, so it is updated
            // then too.
            if (!filedSpelling || !word->TextIsOriginal()) word->UpdateText(aWord);
            word->Add(aSegmentData);
            return word;
        }
    }
    const std::u16string_view key = TUnknownWord::KeyIn(aWord, FKeyBuffer);
    // Comparing addresses is enough: the key either views aWord itself or lies in FKeyBuffer.
    const bool ownKey = key.data() == aWord.data();
    // A word that is its own key was looked for under its key just now.
    TUnknownWord* word = IsSorted() && !ownKey ? FExact.Find(key, TWordIndex::HashOf(key)) : nullptr;
    if (!word) {
        const std::string sortBytes = FComparer.SortKey(key);
        std::size_t index = 0;
        Position pos{};
        // A key the exact index lacks is still found here when its sort bytes equal those of a
        // filed key.
        if (Locate(SortKey(sortBytes), index, pos)) {
            word = FBlocks[pos.block][pos.offset].record->word.get();
        } else {
            std::unique_ptr<TUnknownWord> created(new TUnknownWord(std::u16string(aWord), ownKey));
            word = created.get();
            // In bulk mode the searched position is dropped for the end of the list.
            if (!IsSorted()) pos = {FBlocks.empty() ? 0 : FBlocks.size() - 1,
                                    FBlocks.empty() ? 0 : FBlocks.back().size()};
            InsertAt(pos, MakeEntry(key, sortBytes, std::move(created)), ownKey ? std::u16string_view{} : aWord);
        }
    }
    word->UpdateText(aWord);
    word->Add(aSegmentData);
    return word;
}

std::unique_ptr<TUnknownWord> TUnknownWordList::Add(std::unique_ptr<TUnknownWord> aUnknownWord) {
    // Null is answered with nullptr as well, and the list does not change.
    if (!aUnknownWord) return nullptr;
    const std::u16string key = aUnknownWord->Key();
    const std::string sortBytes = FComparer.SortKey(key);
    Position pos{};
    // In bulk mode no search for an equal key is made; the word goes to the end.
    if (IsSorted()) {
        std::size_t index = 0;
        if (Locate(SortKey(sortBytes), index, pos)) return aUnknownWord;
    } else if (!FBlocks.empty()) {
        pos = {FBlocks.size() - 1, FBlocks.back().size()};
    }
    InsertAt(pos, MakeEntry(key, sortBytes, std::move(aUnknownWord)));
    return nullptr;
}

// The index runs from 0 to Count(), the latter for a key above all others, and is meaningful only
// while the list is sorted.
bool TUnknownWordList::Find(std::u16string_view aWord, int& aIndex) const {
    std::size_t index = 0;
    Position pos{};
    const std::string sortBytes = FComparer.SortKey(aWord);
    const bool found = Locate(SortKey(sortBytes), index, pos);
    aIndex = static_cast<int>(index);
    return found;
}

void TUnknownWordList::Delete(int aIndex) { RemoveAt(aIndex); }

void TUnknownWordList::Delete(std::u16string_view aWord) {
    int index = 0;
    if (Find(aWord, index)) RemoveAt(index);
}

std::unique_ptr<TUnknownWord> TUnknownWordList::Extract(int aIndex) {
    // The word is moved into the result before the temporary entry dies, so only the emptied
    // record is freed.
    return std::move(RemoveAt(aIndex).record->word);
}

void TUnknownWordList::Clear() {
    // The index goes first, as it points at the words about to be freed. The rebuild comes last,
    // since FreeEntries still needs the old FCount.
    FExact.Clear();
    FreeEntries();
    RebuildBlockIndex();
}

std::u16string_view TUnknownWordList::GetText(int aIndex) const { return EntryAt(aIndex).record->Key(); }

TUnknownWord* TUnknownWordList::GetUnknownWord(int aIndex) const {
    return EntryAt(aIndex).record->word.get();
}

void TUnknownWordList::Append(Entry aEntry) {
    // The record may come from another list, whose index held the spelling; this list's index does
    // not.
    aEntry.record->spellingHash = 0;  // filed under its key only here
    FExact.Insert(aEntry.record->Key(), TWordIndex::HashOf(aEntry.record->Key()), aEntry.record->word.get(),
                  TUnknownWord::IsOwnKey(aEntry.record->Key()));
    // Blocks are filled to 128 only, leaving room for later insertions before a split.
    if (FBlocks.empty() || FBlocks.back().size() >= kMaxBlock / 2) FBlocks.emplace_back();
    FBlocks.back().push_back(std::move(aEntry));
    ++FCount;  // the block starts are rebuilt by the caller
}

void TUnknownWordList::HandOver(const std::function<bool(const TUnknownWord&)>& aKeep, TUnknownWordList& aKept,
                                TUnknownWordList* aOthers) {
    // The entries come in key order: appended to an empty sorted list they stay sorted.
    const bool keptInOrder = IsSorted() && aKept.IsSorted() && aKept.FCount == 0;
    const bool othersInOrder = IsSorted() && aOthers != nullptr && aOthers->IsSorted() && aOthers->FCount == 0;
    for (Block& block : FBlocks) {
        for (Entry& entry : block) {
            const bool kept = aKeep(*entry.record->word);
            TUnknownWordList* to = kept ? &aKept : aOthers;
            if (to == nullptr) continue;  // freed with the list's entries
            if (kept ? keptInOrder : othersInOrder) to->Append(std::move(entry));
            else to->Add(std::move(entry.record->word));  // a key already there: that word is freed
        }
    }
    // Append leaves the starts and last heads stale.
    aKept.RebuildBlockIndex();
    if (aOthers != nullptr) aOthers->RebuildBlockIndex();
    // Also drops this list's index entries, which still point at words now owned elsewhere.
    Clear();
}

void TUnknownWordList::BeginBulkInsert() {
    // Unmatched EndBulkInsert calls can take the count below zero; starting again from 0 makes
    // this call open bulk mode.
    if (FBulkInsertCount <= 0) FBulkInsertCount = 0;
    ++FBulkInsertCount;
}

void TUnknownWordList::EndBulkInsert() {
    // Only the outermost call sorts: with two nested, the first takes 2 to 1 and returns.
    if (FBulkInsertCount-- != 1) return;
    std::vector<Entry> all;
    all.reserve(FCount);
    for (Block& block : FBlocks)
        for (Entry& entry : block) all.push_back(std::move(entry));
    // Stable, so entries with equal sort bytes keep the order they came in. Only entries move, not
    // records or words, so the pointers in FExact stay good.
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) {
                         return a.head != b.head ? a.head < b.head : a.record->SortBytes() < b.record->SortBytes();
                     });
    FBlocks.clear();
    // 300 words become blocks of 128, 128 and 44.
    for (std::size_t i = 0; i < all.size(); i += kMaxBlock / 2) {
        const std::size_t end = std::min(all.size(), i + kMaxBlock / 2);
        FBlocks.emplace_back(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                             std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    RebuildBlockIndex();
}

}  // namespace tivrel
