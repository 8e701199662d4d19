// Rows of a report list view with a check box per row and one column as
// wide as the list: the lists of the addendum dialogs.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>

namespace tivrel {

// Check boxes, whole-row selection and the one column.
void PrepareCheckList(HWND aList, std::wstring_view aColumn);
// The new row's index.
int AppendRow(HWND aList, std::u16string_view aText, bool aChecked);
int RowCount(HWND aList);
std::u16string RowText(HWND aList, int aRow);
bool RowChecked(HWND aList, int aRow);
bool RowSelected(HWND aList, int aRow);

}  // namespace tivrel
