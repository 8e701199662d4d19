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
}

std::int32_t TQmLSpecialWordList::Add(std::unique_ptr<TQmLSpecialWord> aWord) {
    Index(*aWord);
    FKeys.push_back(aWord->FText);  // the entry's heap place keeps the view valid
    FItems.push_back(std::move(aWord));
    return Count() - 1;
}

void TQmLSpecialWordList::Delete(std::int32_t aIndex) {
    if (aIndex < 0 || aIndex >= Count()) return;
    FItems.erase(FItems.begin() + aIndex);
    FKeys.erase(FKeys.begin() + aIndex);
    FFirstChars.reset();
    FEmptyEntries = 0;
    for (const auto& item : FItems) Index(*item);
}

void TQmLSpecialWordList::Clear() {
    FItems.clear();
    FKeys.clear();
    FFirstChars.reset();
    FEmptyEntries = 0;
}

void TQmLSpecialWordList::Sort() {
    std::sort(FItems.begin(), FItems.end(), [this](const auto& a, const auto& b) {
        return FComparer.Compare(*a, *b) < 0;
    });
    for (std::size_t i = 0; i < FItems.size(); ++i) FKeys[i] = FItems[i]->FText;
}

bool TQmLSpecialWordList::BinarySearch(std::u16string_view aText, std::int32_t& aIndex) const {
    const auto it = std::lower_bound(FKeys.begin(), FKeys.end(), aText, [this](std::u16string_view item, std::u16string_view key) {
        return FComparer.Compare(item, key) < 0;
    });
    aIndex = static_cast<std::int32_t>(it - FKeys.begin());
    return it != FKeys.end() && *it == aText;
}

bool TQmLSpecialWordList::Find(std::u16string_view aText, std::int32_t& aPos) const {
    // Only an entry that begins with the text's first character (or an empty
    // one) can be equal to it or a prefix of it.
    if (!aText.empty() && !MayStartWith(aText[0])) return false;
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
