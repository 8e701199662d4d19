// Reads a report list view's cell text as a user's tools would.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace tivrel::testing {

inline std::wstring CellOf(HWND aList, int aRow, int aColumn) {
    wchar_t buffer[512] = L"";
    LVITEMW item{};
    item.iSubItem = aColumn;
    item.pszText = buffer;
    item.cchTextMax = 512;
    SendMessageW(aList, LVM_GETITEMTEXTW, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
    return buffer;
}

}  // namespace tivrel::testing
