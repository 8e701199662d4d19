// What typing and header clicks do to the word list: type-ahead finds a
// row, a click on a column header sorts by it.
#pragma once

#include <string_view>

#include "review/review_model.h"

namespace tivrel {

// The first row, from the top, that the typed text finds: by its instance
// count written in decimal when the list is sorted by instances, else by
// the start of its word (a-z regardless of case, all else exactly); -1 when none.
int FindTypedRow(const TUnknownWordSortedList& aRows, TReviewModel::TSortColumn aSortColumn,
                 std::u16string_view aTyped);

// Sorts the model's word list by the clicked column: ascending on the first
// click, reversed on further clicks of the same column. The Sample column
// (2) and unknown columns change nothing; answers whether the list was sorted.
bool SortByClickedColumn(TReviewModel& aModel, int aColumn);

}  // namespace tivrel
