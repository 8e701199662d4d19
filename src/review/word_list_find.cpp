/*
 * Maps typed text to a row index and a header click to a new sort of the model. The search scans
 * linearly from the top, and the sort column picks its test: an exact count, or a word prefix.
 * Nothing is kept between calls; the sort state lives in the model.
 */
#include "review/word_list_find.h"

#include <cstdint>

namespace tivrel {

namespace {

char16_t FoldAsciiLetter(char16_t c) { return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c + 0x20) : c; }

bool StartsWithTyped(std::u16string_view aText, std::u16string_view aTyped) {
    // Guards the indexing below; an empty aTyped passes and matches any text.
    if (aText.size() < aTyped.size()) return false;
    for (std::size_t i = 0; i < aTyped.size(); ++i)
        if (FoldAsciiLetter(aText[i]) != FoldAsciiLetter(aTyped[i])) return false;
    return true;
}

// The count that is written exactly as aTyped, or -1 ("007" and "+7" are no count).
long long CountWrittenAs(std::u16string_view aTyped) {
    // At most 18 digits keeps value below 10^18, so the multiplication cannot overflow long long;
    // a lone "0" is still accepted.
    if (aTyped.empty() || aTyped.size() > 18 || (aTyped.size() > 1 && aTyped[0] == u'0')) return -1;
    long long value = 0;
    for (char16_t c : aTyped) {
        if (c < u'0' || c > u'9') return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

}  // namespace

int FindTypedRow(const TUnknownWordSortedList& aRows, TReviewModel::TSortColumn aSortColumn,
                 std::u16string_view aTyped) {
    if (aSortColumn == TReviewModel::LsCount) {
        const long long count = CountWrittenAs(aTyped);
        if (count < 0) return -1;
        // The whole count must match: "1" does not find a word with 12 instances.
        for (int i = 0; i < aRows.Count(); ++i)
            if (static_cast<long long>(aRows[i]->Data().size()) == count) return i;
        return -1;
    }
    for (int i = 0; i < aRows.Count(); ++i)
        if (StartsWithTyped(aRows[i]->Text(), aTyped)) return i;
    return -1;
}

bool SortByClickedColumn(TReviewModel& aModel, int aColumn) {
    TReviewModel::TSortColumn column;
    switch (aColumn) {
    case 0:
        column = TReviewModel::LsWord;
        break;
    case 1:
        column = TReviewModel::LsCount;
        break;
    default:
        return false;
    }
    // Only a repeated click flips the order: a third click on one column is ascending again, and
    // switching columns starts ascending.
    const bool descending = aModel.SortColumn() == column ? !aModel.SortDescending() : false;
    aModel.SetSort(column, descending);
    return true;
}

}  // namespace tivrel
