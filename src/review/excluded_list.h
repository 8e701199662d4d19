// The excluded list's contents, as the sorted multiple-selection list box
// holds them: (text, word) entries in alphabetical order ignoring case (user
// locale), each with its selection mark. The words are owned elsewhere.
// Each entry keeps the sort key of its text, so that placing, finding and
// merging entries compare bytes instead of asking the locale each time.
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
        std::string Key;  // the list's sort key of Text
    };

    TExcludedList();

    int Count() const { return static_cast<int>(FEntries.size()); }
    bool Empty() const { return FEntries.empty(); }
    const TEntry& operator[](int aIndex) const { return FEntries[static_cast<std::size_t>(aIndex)]; }

    // Inserts at the sorted place (after entries that compare equal); returns the position.
    int Add(std::u16string aText, TUnknownWord* aWord);
    // Adds the words (their texts) as Add would one after the other, in one
    // merge; all of them take aSelected, the entries present keep their marks.
    void AddAll(const std::vector<TUnknownWord*>& aWords, bool aSelected);
    void Delete(int aIndex);
    // Deletes the entries at these positions (ascending, distinct) in one pass.
    void DeleteAll(const std::vector<int>& aIndexes);
    void Clear() { FEntries.clear(); }

    void SetSelected(int aIndex, bool aSelected) { FEntries[static_cast<std::size_t>(aIndex)].Selected = aSelected; }
    void ClearSelection();
    int SelectedCount() const;

    // The list box's exact-text search: the first entry equal to aText when
    // case is ignored (user locale), or -1.
    int FindExact(std::u16string_view aText) const;
    // Type-ahead: the first entry that starts with aPrefix when case is
    // ignored, or -1 (also for an empty prefix).
    int FindPrefix(std::u16string_view aPrefix) const;
    // The entry that type-ahead goes to from the caret: FindPrefix of the
    // typed text; when nothing starts with it and it repeats one letter
    // (aRepeats), the entry after the caret that starts with that letter,
    // or the first such entry again. -1 when there is none.
    int FindTyped(std::u16string_view aTyped, bool aRepeats, int aCaret) const;
    // True when both texts are equal ignoring case, by the list's own comparison.
    bool SameIgnoringCase(std::u16string_view aLeft, std::u16string_view aRight) const;
    // The list's sort key of a text: equal keys are texts equal ignoring case.
    std::string KeyOf(std::u16string_view aText) const { return FComparer.SortKey(aText); }

private:
    platform::LinguisticComparer FComparer;
    std::vector<TEntry> FEntries;
};

}  // namespace tivrel
