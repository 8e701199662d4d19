/*
 * Sorts, filters and searches a vector of borrowed word pointers, moving or dropping the pointers
 * without freeing a word. An added word stays last until one of the sorts is called.
 */
#include "review/unknown_word_sorted_list.h"

#include <algorithm>

namespace tivrel {

void TUnknownWordSortedList::Sort() {
    std::stable_sort(FItems.begin(), FItems.end(),
                     [this](const TUnknownWord* a, const TUnknownWord* b) { return FComparer(*a, *b) < 0; });
}

void TUnknownWordSortedList::SortByKeys(const std::function<std::string(const TUnknownWord&)>& aKeyOf,
                                        bool aDescending) {
    std::vector<std::pair<std::string, TUnknownWord*>> keyed;
    keyed.reserve(FItems.size());
    for (TUnknownWord* w : FItems) keyed.emplace_back(aKeyOf(*w), w);
    std::stable_sort(keyed.begin(), keyed.end(), [aDescending](const auto& a, const auto& b) {
        // Swapping the operands, instead of reversing the sorted result, keeps equal keys in their
        // old order when descending too.
        return aDescending ? b.first < a.first : a.first < b.first;
    });
    for (std::size_t i = 0; i < keyed.size(); ++i) FItems[i] = keyed[i].second;
}

void TUnknownWordSortedList::DeleteAll(const std::vector<int>& aRows) {
    std::size_t kept = 0;
    auto next = aRows.begin();
    for (std::size_t i = 0; i < FItems.size(); ++i) {
        // Just the next row to delete is compared, so {1, 3} out of five rows leaves 0, 2 and 4,
        // but a repeated or out-of-order position would block all those after it.
        if (next != aRows.end() && static_cast<std::size_t>(*next) == i) ++next;
        else FItems[kept++] = FItems[i];
    }
    FItems.resize(kept);
}

int TUnknownWordSortedList::IndexOfText(std::u16string_view aText) const {
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i]->Text() == aText) return static_cast<int>(i);
    return -1;
}

void TUnknownWordSortedList::Partition(const std::function<bool(const TUnknownWord&)>& aKeep,
                                       std::vector<TUnknownWord*>& aRemoved) {
    // FItems changes only at the swap, so an aKeep that throws leaves the list whole; aRemoved is
    // appended to, not cleared.
    std::vector<TUnknownWord*> kept;
    kept.reserve(FItems.size());
    for (TUnknownWord* w : FItems) (aKeep(*w) ? kept : aRemoved).push_back(w);
    FItems.swap(kept);
}

}  // namespace tivrel
