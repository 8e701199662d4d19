#include "collections/unknown_word_list.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace tivrel {
namespace {

// Blocks split when they pass this size; insertion moves at most this many entries.
constexpr std::size_t kMaxBlock = 256;

// The first eight bytes big-endian, padded with zeros: the numbers compare
// as the bytes do.
std::uint64_t HeadOf(std::string_view aBytes) {
    std::uint64_t head = 0;
    for (std::size_t i = 0; i < sizeof(head); ++i)
        head = (head << 8) | (i < aBytes.size() ? static_cast<unsigned char>(aBytes[i]) : 0u);
    return head;
}

}  // namespace

TUnknownWordList::SortKey::SortKey(std::string aBytes) : head(HeadOf(aBytes)), bytes(std::move(aBytes)) {}

TUnknownWordList::TUnknownWordList() : FComparer(platform::LinguisticComparer::Case::Sensitive) {}

TUnknownWordList::~TUnknownWordList() = default;

TUnknownWordList::Entry TUnknownWordList::MakeEntry(std::unique_ptr<TUnknownWord> aWord) {
    std::u16string key = aWord->Key();
    SortKey sortKey(FComparer.SortKey(key));
    return Entry{std::move(key), std::move(sortKey), std::move(aWord)};
}

void TUnknownWordList::RebuildStarts() {
    FStarts.resize(FBlocks.size());
    std::size_t start = 0;
    for (std::size_t b = 0; b < FBlocks.size(); ++b) {
        FStarts[b] = start;
        start += FBlocks[b].size();
    }
    FCount = start;
}

bool TUnknownWordList::Locate(const SortKey& aSortKey, std::size_t& aIndex,
                              Position& aPos) const {
    if (FBlocks.empty()) {
        aIndex = 0;
        aPos = {0, 0};
        return false;
    }
    // First block whose last key is not below the key; past the end: append.
    auto block = std::lower_bound(FBlocks.begin(), FBlocks.end(), aSortKey,
                                  [](const Block& b, const SortKey& key) {
                                      return b.back().sortKey < key;
                                  });
    if (block == FBlocks.end()) {
        aPos = {FBlocks.size() - 1, FBlocks.back().size()};
        aIndex = FCount;
        return false;
    }
    auto entry = std::lower_bound(block->begin(), block->end(), aSortKey,
                                  [](const Entry& e, const SortKey& key) {
                                      return e.sortKey < key;
                                  });
    aPos = {static_cast<std::size_t>(block - FBlocks.begin()),
            static_cast<std::size_t>(entry - block->begin())};
    aIndex = FStarts[aPos.block] + aPos.offset;
    return entry != block->end() && entry->sortKey == aSortKey;
}

TUnknownWordList::Position TUnknownWordList::PositionOf(std::size_t aIndex) const {
    auto next = std::upper_bound(FStarts.begin(), FStarts.end(), aIndex);
    const std::size_t block = static_cast<std::size_t>(next - FStarts.begin()) - 1;
    return {block, aIndex - FStarts[block]};
}

const TUnknownWordList::Entry& TUnknownWordList::EntryAt(int aIndex) const {
    if (aIndex < 0 || static_cast<std::size_t>(aIndex) >= FCount)
        throw std::out_of_range("unknown-word list index out of range");
    const Position pos = PositionOf(static_cast<std::size_t>(aIndex));
    return FBlocks[pos.block][pos.offset];
}

void TUnknownWordList::Forget(const Entry& aEntry) {
    FExact.Erase(TWordIndex::HashOf(aEntry.key), aEntry.word.get());
}

void TUnknownWordList::InsertAt(Position aPos, Entry aEntry) {
    FExact.Insert(aEntry.key, TWordIndex::HashOf(aEntry.key), aEntry.word.get());
    if (FBlocks.empty()) {
        FBlocks.emplace_back();
        aPos = {0, 0};
    }
    Block& block = FBlocks[aPos.block];
    block.insert(block.begin() + static_cast<std::ptrdiff_t>(aPos.offset), std::move(aEntry));
    if (block.size() > kMaxBlock) {
        Block upper(std::make_move_iterator(block.begin() + kMaxBlock / 2),
                    std::make_move_iterator(block.end()));
        block.erase(block.begin() + kMaxBlock / 2, block.end());
        FBlocks.insert(FBlocks.begin() + static_cast<std::ptrdiff_t>(aPos.block) + 1,
                       std::move(upper));
    }
    RebuildStarts();
}

TUnknownWordList::Entry TUnknownWordList::RemoveAt(int aIndex) {
    EntryAt(aIndex);  // range check
    const Position pos = PositionOf(static_cast<std::size_t>(aIndex));
    Block& block = FBlocks[pos.block];
    Entry entry = std::move(block[pos.offset]);
    block.erase(block.begin() + static_cast<std::ptrdiff_t>(pos.offset));
    if (block.empty()) FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(pos.block));
    RebuildStarts();
    Forget(entry);
    return entry;
}

TUnknownWord* TUnknownWordList::Add(std::u16string_view aWord, const TSegmentData* aSegmentData) {
    // A recurring word, the common case, costs no string and one probe.
    const std::u16string_view key = TUnknownWord::KeyIn(aWord, FKeyBuffer);
    TUnknownWord* word = IsSorted() ? FExact.Find(key, TWordIndex::HashOf(key)) : nullptr;
    if (!word) {
        SortKey sortKey(FComparer.SortKey(key));
        std::size_t index = 0;
        Position pos{};
        if (Locate(sortKey, index, pos)) {
            word = FBlocks[pos.block][pos.offset].word.get();
        } else {
            auto created = std::make_unique<TUnknownWord>(std::u16string(aWord));
            word = created.get();
            Entry entry{std::u16string(key), std::move(sortKey), std::move(created)};
            if (!IsSorted()) pos = {FBlocks.empty() ? 0 : FBlocks.size() - 1,
                                    FBlocks.empty() ? 0 : FBlocks.back().size()};
            InsertAt(pos, std::move(entry));
        }
    }
    word->UpdateText(aWord);
    word->Add(aSegmentData);
    return word;
}

std::unique_ptr<TUnknownWord> TUnknownWordList::Add(std::unique_ptr<TUnknownWord> aUnknownWord) {
    if (!aUnknownWord) return nullptr;
    Entry entry = MakeEntry(std::move(aUnknownWord));
    Position pos{};
    if (IsSorted()) {
        std::size_t index = 0;
        if (Locate(entry.sortKey, index, pos)) return std::move(entry.word);
    } else if (!FBlocks.empty()) {
        pos = {FBlocks.size() - 1, FBlocks.back().size()};
    }
    InsertAt(pos, std::move(entry));
    return nullptr;
}

bool TUnknownWordList::Find(std::u16string_view aWord, int& aIndex) const {
    std::size_t index = 0;
    Position pos{};
    const bool found = Locate(SortKey(FComparer.SortKey(aWord)), index, pos);
    aIndex = static_cast<int>(index);
    return found;
}

void TUnknownWordList::Delete(int aIndex) { RemoveAt(aIndex); }

void TUnknownWordList::Delete(std::u16string_view aWord) {
    int index = 0;
    if (Find(aWord, index)) RemoveAt(index);
}

std::unique_ptr<TUnknownWord> TUnknownWordList::Extract(int aIndex) {
    return std::move(RemoveAt(aIndex).word);
}

void TUnknownWordList::Clear() {
    FExact.Clear();
    FBlocks.clear();
    RebuildStarts();
}

const std::u16string& TUnknownWordList::GetText(int aIndex) const { return EntryAt(aIndex).key; }

TUnknownWord* TUnknownWordList::GetUnknownWord(int aIndex) const {
    return EntryAt(aIndex).word.get();
}

void TUnknownWordList::Append(Entry aEntry) {
    FExact.Insert(aEntry.key, TWordIndex::HashOf(aEntry.key), aEntry.word.get());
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
            const bool kept = aKeep(*entry.word);
            TUnknownWordList* to = kept ? &aKept : aOthers;
            if (to == nullptr) continue;  // freed with the list's entries
            if (kept ? keptInOrder : othersInOrder) to->Append(std::move(entry));
            else to->Add(std::move(entry.word));  // a key already there: that word is freed
        }
    }
    aKept.RebuildStarts();
    if (aOthers != nullptr) aOthers->RebuildStarts();
    Clear();
}

void TUnknownWordList::BeginBulkInsert() {
    if (FBulkInsertCount <= 0) FBulkInsertCount = 0;
    ++FBulkInsertCount;
}

void TUnknownWordList::EndBulkInsert() {
    if (FBulkInsertCount-- != 1) return;
    std::vector<Entry> all;
    all.reserve(FCount);
    for (Block& block : FBlocks)
        for (Entry& entry : block) all.push_back(std::move(entry));
    std::stable_sort(all.begin(), all.end(),
                     [](const Entry& a, const Entry& b) { return a.sortKey < b.sortKey; });
    FBlocks.clear();
    for (std::size_t i = 0; i < all.size(); i += kMaxBlock / 2) {
        const std::size_t end = std::min(all.size(), i + kMaxBlock / 2);
        FBlocks.emplace_back(std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(i)),
                             std::make_move_iterator(all.begin() + static_cast<std::ptrdiff_t>(end)));
    }
    RebuildStarts();
}

}  // namespace tivrel
