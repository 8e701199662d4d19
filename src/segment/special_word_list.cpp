#include "segment/special_word_list.h"

#include <algorithm>

#include "segment/char_classes.h"

namespace tivrel::segment {
namespace {

std::u16string_view LeadingWord(std::u16string_view aText) {
    std::size_t n = 0;
    while (n < aText.size() && IsLetterOrDigitChar(aText[n])) ++n;
    return aText.substr(0, n);
}

}  // namespace

TQmLSpecialWordList::TQmLSpecialWordList(const std::u16string& aFileName) {
    if (!aFileName.empty()) LoadFromFile(aFileName, false);
}

void TQmLSpecialWordList::Index(const TQmLSpecialWord& aWord) {
    if (aWord.FText.empty())
        ++FEmptyEntries;
    else
        FFirstChars.set(aWord.FText[0]);
    if (aWord.FText.size() == 1) FSingleChars.set(aWord.FText[0]);
}

namespace {

std::size_t PairSlot(std::uint32_t aKey, std::size_t aMask) {
    return static_cast<std::size_t>((aKey * 0x9E3779B1u) >> 7) & aMask;
}

}  // namespace

void TQmLSpecialWordList::IndexPairs() {
    std::size_t groups = 0;
    for (std::size_t i = 0; i < FKeys.size(); ++i)
        if (FKeys[i].size() >= 2 && (i == 0 || FKeys[i - 1].size() < 2 || PairKey(FKeys[i - 1]) != PairKey(FKeys[i])))
            ++groups;
    std::size_t size = 16;
    while (size < 2 * groups) size *= 2;
    FPairs.assign(size, TPairRange{});
    const std::size_t mask = size - 1;
    for (std::size_t i = 0; i < FKeys.size();) {
        if (FKeys[i].size() < 2) {
            ++i;
            continue;
        }
        const std::uint32_t key = PairKey(FKeys[i]);
        std::size_t j = i + 1;
        while (j < FKeys.size() && FKeys[j].size() >= 2 && PairKey(FKeys[j]) == key) ++j;
        std::size_t slot = PairSlot(key, mask);
        while (FPairs[slot].to != 0) slot = (slot + 1) & mask;
        FPairs[slot] = TPairRange{key, static_cast<std::int32_t>(i), static_cast<std::int32_t>(j)};
        i = j;
    }
    FPairsIndexed = true;
}

const TQmLSpecialWordList::TPairRange* TQmLSpecialWordList::PairRange(std::u16string_view aText) const {
    if (!FPairsIndexed || aText.size() < 2) return nullptr;
    const std::uint32_t key = PairKey(aText);
    const std::size_t mask = FPairs.size() - 1;
    for (std::size_t slot = PairSlot(key, mask);; slot = (slot + 1) & mask) {
        const TPairRange& range = FPairs[slot];
        if (range.to == 0) return nullptr;
        if (range.key == key) return &range;
    }
}

std::int32_t TQmLSpecialWordList::Add(std::unique_ptr<TQmLSpecialWord> aWord) {
    Index(*aWord);
    FPairsIndexed = false;
    FKeys.push_back(aWord->FText);  // the entry's heap place keeps the view valid
    FItems.push_back(std::move(aWord));
    return Count() - 1;
}

void TQmLSpecialWordList::Delete(std::int32_t aIndex) {
    if (aIndex < 0 || aIndex >= Count()) return;
    FItems.erase(FItems.begin() + aIndex);
    FKeys.erase(FKeys.begin() + aIndex);
    FFirstChars.reset();
    FSingleChars.reset();
    FEmptyEntries = 0;
    for (const auto& item : FItems) Index(*item);
    if (FPairsIndexed) IndexPairs();
}

void TQmLSpecialWordList::Clear() {
    FItems.clear();
    FKeys.clear();
    FFirstChars.reset();
    FSingleChars.reset();
    FEmptyEntries = 0;
    FPairs.clear();
    FPairsIndexed = false;
}

void TQmLSpecialWordList::Sort() {
    std::sort(FItems.begin(), FItems.end(), [this](const auto& a, const auto& b) {
        return FComparer.Compare(*a, *b) < 0;
    });
    for (std::size_t i = 0; i < FItems.size(); ++i) FKeys[i] = FItems[i]->FText;
    IndexPairs();
}

std::int32_t TQmLSpecialWordList::LowerBound(std::u16string_view aText) const {
    const TPairRange* range = PairRange(aText);
    const auto it = std::lower_bound(FKeys.begin() + (range != nullptr ? range->from : 0),
                                     range != nullptr ? FKeys.begin() + range->to : FKeys.end(), aText,
                                     [this](std::u16string_view item, std::u16string_view key) {
                                         return FComparer.Compare(item, key) < 0;
                                     });
    return static_cast<std::int32_t>(it - FKeys.begin());
}

bool TQmLSpecialWordList::BinarySearch(std::u16string_view aText, std::int32_t& aIndex) const {
    aIndex = LowerBound(aText);
    return aIndex < Count() && FKeys[static_cast<std::size_t>(aIndex)] == aText;
}

const TQmLSpecialWord* TQmLSpecialWordList::FindEqual(std::u16string_view aText) const {
    if (!aText.empty() && !MayStartWith(aText[0])) return nullptr;
    if (NoEntryBeginsAs(aText)) return nullptr;
    std::int32_t index = 0;
    return BinarySearch(aText, index) ? &(*this)[index] : nullptr;
}

bool TQmLSpecialWordList::Find(std::u16string_view aText, std::int32_t& aPos) const {
    // Only an entry that begins with the text's first character (or an empty
    // one) can be equal to it or a prefix of it.
    if (!aText.empty() && !MayStartWith(aText[0])) return false;
    // Otherwise only an empty entry or one of the first code unit alone can.
    if (NoEntryBeginsAs(aText) && FEmptyEntries == 0 && !FSingleChars.test(aText[0])) return false;
    std::int32_t i = 0;
    if (BinarySearch(aText, i)) {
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
