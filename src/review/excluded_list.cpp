#include "review/excluded_list.h"

#include <algorithm>

namespace tivrel {

TExcludedList::TExcludedList() : FComparer(platform::LinguisticComparer::Case::Insensitive) {}

int TExcludedList::Add(std::u16string aText, TUnknownWord* aWord) {
    auto at = std::upper_bound(FEntries.begin(), FEntries.end(), aText, [this](const std::u16string& t, const TEntry& e) {
        return FComparer.Compare(t, e.Text) < 0;
    });
    at = FEntries.insert(at, TEntry{std::move(aText), aWord, false});
    return static_cast<int>(at - FEntries.begin());
}

void TExcludedList::AddAll(const std::vector<TUnknownWord*>& aWords, bool aSelected) {
    for (TUnknownWord* w : aWords) FEntries.push_back(TEntry{w->Text(), w, aSelected});
    // Sort keys once per entry instead of a linguistic comparison per step.
    std::vector<std::pair<std::string, TEntry>> keyed;
    keyed.reserve(FEntries.size());
    for (TEntry& e : FEntries) keyed.emplace_back(FComparer.SortKey(e.Text), std::move(e));
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    FEntries.clear();
    for (auto& k : keyed) FEntries.push_back(std::move(k.second));
}

void TExcludedList::Delete(int aIndex) { FEntries.erase(FEntries.begin() + aIndex); }

void TExcludedList::ClearSelection() {
    for (TEntry& e : FEntries) e.Selected = false;
}

int TExcludedList::SelectedCount() const {
    return static_cast<int>(std::count_if(FEntries.begin(), FEntries.end(), [](const TEntry& e) { return e.Selected; }));
}

int TExcludedList::FindExact(std::u16string_view aText) const {
    auto at = std::lower_bound(FEntries.begin(), FEntries.end(), aText, [this](const TEntry& e, std::u16string_view t) {
        return FComparer.Compare(e.Text, t) < 0;
    });
    if (at == FEntries.end() || FComparer.Compare(at->Text, aText) != 0) return -1;
    return static_cast<int>(at - FEntries.begin());
}

bool TExcludedList::SameIgnoringCase(std::u16string_view aLeft, std::u16string_view aRight) const {
    return FComparer.Compare(aLeft, aRight) == 0;
}

}  // namespace tivrel
