/*
 * Fills and reads a report list view used as a list of check boxes. PrepareCheckList has to come
 * first, since the rows need its column and its check box style; AppendRow then adds rows at the
 * end and the other functions read them back by index. The control itself holds the text, marks
 * and selection.
 */
#include "addendums/win32/list_view_rows.h"

#include <windows.h>
#include <commctrl.h>

#include "platform/win32/wide.h"

namespace tivrel {

void PrepareCheckList(HWND aList, std::wstring_view aColumn) {
    ListView_SetExtendedListViewStyle(aList, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    RECT client{};
    GetClientRect(aList, &client);
    std::wstring text(aColumn);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH;
    column.pszText = text.data();
    // Leaves room for the vertical scroll bar, so that its arrival does not call up a horizontal
    // one: a client width of 252 and a 17-pixel bar give 235.
    column.cx = client.right - client.left - GetSystemMetrics(SM_CXVSCROLL);
    ListView_InsertColumn(aList, 0, &column);
}

int AppendRow(HWND aList, std::u16string_view aText, bool aChecked) {
    std::wstring text = platform::detail::Wide(aText);
    LVITEMW item{};
    item.mask = LVIF_TEXT;
    item.iItem = RowCount(aList);
    item.pszText = text.data();
    const int row = ListView_InsertItem(aList, &item);
    // The mark is item state, set once the row exists; a failed insertion answers -1 and is passed
    // on to the caller.
    if (row >= 0) ListView_SetCheckState(aList, row, aChecked);
    return row;
}

int RowCount(HWND aList) { return ListView_GetItemCount(aList); }

std::u16string RowText(HWND aList, int aRow) {
    // Long names (a file name's worth) fit; the list view cuts nothing shorter.
    std::wstring buffer(1024, L'\0');
    LVITEMW item{};
    item.iSubItem = 0;
    item.pszText = buffer.data();
    item.cchTextMax = static_cast<int>(buffer.size());
    // The message answers the number of characters copied without the closing NUL, which cuts the
    // buffer down to the text.
    const auto length = SendMessageW(aList, LVM_GETITEMTEXTW, aRow, reinterpret_cast<LPARAM>(&item));
    return platform::detail::Narrow(std::wstring_view(buffer.data(), static_cast<std::size_t>(length)));
}

bool RowChecked(HWND aList, int aRow) { return ListView_GetCheckState(aList, aRow) != FALSE; }

bool RowSelected(HWND aList, int aRow) { return ListView_GetItemState(aList, aRow, LVIS_SELECTED) != 0; }

}  // namespace tivrel
