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

std::int32_t TQmLSpecialWordList::Add(std::unique_ptr<TQmLSpecialWord> aWord) {
    FItems.push_back(std::move(aWord));
    return Count() - 1;
}

void TQmLSpecialWordList::Delete(std::int32_t aIndex) {
    if (aIndex >= 0 && aIndex < Count()) FItems.erase(FItems.begin() + aIndex);
}

void TQmLSpecialWordList::Sort() {
    std::sort(FItems.begin(), FItems.end(), [this](const auto& a, const auto& b) {
        return FComparer.Compare(*a, *b) < 0;
    });
}

bool TQmLSpecialWordList::BinarySearch(std::u16string_view aText, std::int32_t& aIndex) const {
    const auto it = std::lower_bound(FItems.begin(), FItems.end(), aText, [this](const auto& item, std::u16string_view key) {
        return FComparer.Compare(std::u16string_view(item->FText), key) < 0;
    });
    aIndex = static_cast<std::int32_t>(it - FItems.begin());
    return it != FItems.end() && (*it)->FText == aText;
}

bool TQmLSpecialWordList::Find(std::u16string_view aText, std::int32_t& aPos) const {
    std::int32_t i = 0;
    if (BinarySearch(aText, i)) {
        aPos = i;
        return true;
    }
    if (i == 0) return false;
    // Entries that are prefixes of the text sort right before it; walk down
    // while each entry shares the leading word of the one above it.
    --i;
    std::u16string_view candidate = (*this)[i].FText;
    if (aText.starts_with(candidate)) {
        aPos = i;
        return true;
    }
    while (i > 0) {
        --i;
        const std::u16string_view entry = (*this)[i].FText;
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
