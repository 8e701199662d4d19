// The excluded list's contents, as the sorted multiple-selection list box
// holds them: (text, word) entries in alphabetical order ignoring case (user
// locale), each with its selection mark. The words are owned elsewhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text.h"
#include "collections/unknown_word.h"

namespace tivrel {

class TExcludedList {
public:
    struct TEntry {
        std::u16string Text;
        TUnknownWord* Word = nullptr;
        bool Selected = false;
    };

    TExcludedList();

    int Count() const { return static_cast<int>(FEntries.size()); }
    bool Empty() const { return FEntries.empty(); }
    const TEntry& operator[](int aIndex) const { return FEntries[static_cast<std::size_t>(aIndex)]; }

    // Inserts at the sorted place (after entries that compare equal); returns the position.
    int Add(std::u16string aText, TUnknownWord* aWord);
    // Adds many entries at once, sorted once; all of them take aSelected.
    void AddAll(const std::vector<TUnknownWord*>& aWords, bool aSelected);
    void Delete(int aIndex);
    void Clear() { FEntries.clear(); }

    void SetSelected(int aIndex, bool aSelected) { FEntries[static_cast<std::size_t>(aIndex)].Selected = aSelected; }
    void ClearSelection();
    int SelectedCount() const;

    // The list box's exact-text search: the first entry equal to aText when
    // case is ignored (user locale), or -1.
    int FindExact(std::u16string_view aText) const;
    // True when both texts are equal ignoring case, by the list's own comparison.
    bool SameIgnoringCase(std::u16string_view aLeft, std::u16string_view aRight) const;

private:
    platform::LinguisticComparer FComparer;
    std::vector<TEntry> FEntries;
};

}  // namespace tivrel
