/*
 * Keeps the entries sorted by their locale sort keys, an order on which every search here relies
 * because each one is binary. Add and AddAll place entries by key, and the deletions close gaps
 * without reordering. FindExact compares whole keys, while FindPrefix compares the starts of the
 * texts through the comparer, and FindTyped builds on FindPrefix.
 */
#include "review/excluded_list.h"

#include <algorithm>
#include <iterator>

namespace tivrel {

namespace {

// Only the key counts, so texts that differ just in case are equivalent and keep their relative
// order in the algorithms below.
bool KeyBefore(const TExcludedList::TEntry& aLeft, const TExcludedList::TEntry& aRight) {
    return aLeft.Key < aRight.Key;
}

}  // namespace

TExcludedList::TExcludedList() : FComparer(platform::LinguisticComparer::Case::Insensitive) {}

int TExcludedList::Add(std::u16string aText, TUnknownWord* aWord) {
    TEntry entry{std::move(aText), aWord, false, {}};
    // The key is taken from entry.Text because aText has already been moved from.
    entry.Key = FComparer.SortKey(entry.Text);
    // upper_bound goes past equal keys: adding b to a, b, b, c gives position 3.
    auto at = std::upper_bound(FEntries.begin(), FEntries.end(), entry, KeyBefore);
    at = FEntries.insert(at, std::move(entry));
    // Uses the iterator that insert returned, since the insertion may reallocate and invalidate
    // earlier ones.
    return static_cast<int>(at - FEntries.begin());
}

void TExcludedList::AddAll(const std::vector<TUnknownWord*>& aWords, bool aSelected) {
    if (aWords.empty()) return;
    std::vector<TEntry> added;
    added.reserve(aWords.size());
    for (TUnknownWord* w : aWords) added.push_back(TEntry{w->Text(), w, aSelected, FComparer.SortKey(w->Text())});
    // Stable sort and merge keep what one Add after another gives: among equal
    // texts, the present entries first, then the added ones in their order.
    std::stable_sort(added.begin(), added.end(), KeyBefore);
    std::vector<TEntry> merged;
    merged.reserve(FEntries.size() + added.size());
    std::merge(std::make_move_iterator(FEntries.begin()), std::make_move_iterator(FEntries.end()),
               std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()),
               std::back_inserter(merged), KeyBefore);
    FEntries.swap(merged);
}

void TExcludedList::Delete(int aIndex) { FEntries.erase(FEntries.begin() + aIndex); }

// Moves the kept entries down over the deleted ones. Deleting 1 and 3 of five entries moves 2 to 1
// and 4 to 2, then cuts the size to 3. The positions must ascend: with 3 before 1, the pass is
// already beyond 1 when it looks for it, and only 3 is deleted.
void TExcludedList::DeleteAll(const std::vector<int>& aIndexes) {
    std::size_t kept = 0;
    auto next = aIndexes.begin();
    for (std::size_t i = 0; i < FEntries.size(); ++i) {
        if (next != aIndexes.end() && static_cast<std::size_t>(*next) == i) {
            ++next;
            continue;
        }
        // The test avoids moving an entry onto itself before the first deletion.
        if (kept != i) FEntries[kept] = std::move(FEntries[i]);
        ++kept;
    }
    FEntries.resize(kept);
}

void TExcludedList::ClearSelection() {
    for (TEntry& e : FEntries) e.Selected = false;
}

int TExcludedList::SelectedCount() const {
    return static_cast<int>(std::count_if(FEntries.begin(), FEntries.end(), [](const TEntry& e) { return e.Selected; }));
}

int TExcludedList::FindExact(std::u16string_view aText) const {
    const std::string key = FComparer.SortKey(aText);
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), key,
                               [](const TEntry& e, const std::string& k) { return e.Key < k; });
    // lower_bound gives the first key that is not smaller, which may belong to a different text,
    // hence the equality test.
    if (at == FEntries.end() || at->Key != key) return -1;
    return static_cast<int>(at - FEntries.begin());
}

int TExcludedList::FindPrefix(std::u16string_view aPrefix) const {
    if (aPrefix.empty()) return -1;
    // In sorted order the entries that start with the prefix follow those
    // whose start sorts before it.
    auto startsBefore = [this, aPrefix](const TEntry& e) {
        // substr stops at the end of a text shorter than the prefix, so such a text is compared
        // whole.
        return FComparer.Compare(std::u16string_view(e.Text).substr(0, aPrefix.size()), aPrefix) < 0;
    };
    auto at = std::partition_point(FEntries.begin(), FEntries.end(), startsBefore);
    if (at == FEntries.end() || !SameIgnoringCase(std::u16string_view(at->Text).substr(0, aPrefix.size()), aPrefix))
        return -1;
    return static_cast<int>(at - FEntries.begin());
}

int TExcludedList::FindTyped(std::u16string_view aTyped, bool aRepeats, int aCaret) const {
    const int found = FindPrefix(aTyped);
    if (found >= 0 || !aRepeats) return found;
    // An empty aTyped gives an empty letter, for which FindPrefix returns -1.
    const std::u16string_view letter = aTyped.substr(0, 1);
    const int first = FindPrefix(letter);
    if (first < 0) return -1;
    const int next = aCaret + 1;
    // With entries 3 to 5 starting with s, typing ss at caret 4 goes to 5, and at caret 5 it wraps
    // to 3. A caret before the group, or on the last entry of the list, also goes to the first
    // one.
    if (aCaret < first || next >= Count()) return first;
    const std::u16string_view nextText = FEntries[static_cast<std::size_t>(next)].Text;
    return SameIgnoringCase(nextText.substr(0, 1), letter) ? next : first;
}

bool TExcludedList::SameIgnoringCase(std::u16string_view aLeft, std::u16string_view aRight) const {
    return FComparer.Compare(aLeft, aRight) == 0;
}

}  // namespace tivrel
