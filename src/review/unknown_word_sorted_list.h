// The words shown in the word list, in display order: references to words
// owned elsewhere, sorted by a comparer that the dialog binds to its current
// sort column.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "collections/unknown_word.h"

namespace tivrel {

class TUnknownWordSortedList {
public:
    // Negative, zero or positive like strcmp; read at every comparison.
    using TComparer = std::function<int(const TUnknownWord& aLeft, const TUnknownWord& aRight)>;

    explicit TUnknownWordSortedList(TComparer aComparer) : FComparer(std::move(aComparer)) {}

    int Count() const { return static_cast<int>(FItems.size()); }
    TUnknownWord* operator[](int aIndex) const { return FItems[static_cast<std::size_t>(aIndex)]; }
    void Add(TUnknownWord* aWord) { FItems.push_back(aWord); }
    void Delete(int aIndex) { FItems.erase(FItems.begin() + aIndex); }
    // Deletes the rows at these positions (ascending, distinct) in one pass.
    void DeleteAll(const std::vector<int>& aRows);
    void Clear() { FItems.clear(); }
    void Reserve(int aCount) { FItems.reserve(static_cast<std::size_t>(aCount)); }
    // Rows that compare equal keep their relative order.
    void Sort();
    // The same order as Sort's when aKeyOf's bytes order the words as the
    // comparer does (reversed when aDescending), with one key per word
    // instead of a comparison per step.
    void SortByKeys(const std::function<std::string(const TUnknownWord&)>& aKeyOf, bool aDescending);
    // First position whose word's Text equals aText code unit by code unit, or -1.
    int IndexOfText(std::u16string_view aText) const;

    std::vector<TUnknownWord*>::const_iterator begin() const { return FItems.begin(); }
    std::vector<TUnknownWord*>::const_iterator end() const { return FItems.end(); }
    // Keeps the words for which aKeep answers true, in order; hands the others to aRemoved.
    void Partition(const std::function<bool(const TUnknownWord&)>& aKeep, std::vector<TUnknownWord*>& aRemoved);

private:
    TComparer FComparer;
    std::vector<TUnknownWord*> FItems;
};

}  // namespace tivrel
