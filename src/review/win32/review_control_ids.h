// The control ids of the review dialog's window: how its window procedure
// tells the controls apart, and how tests and tools find them (GetDlgItem).
#pragma once

#include <windows.h>

namespace tivrel::review_controls {

enum : int {
    idOk = IDOK,
    idCancel = IDCANCEL,
    idWordListView = 200,
    idDiscardButton,
    idDiscardMenuButton,
    idAcceptButton,
    idAcceptMenuButton,
    idExcludedListBox,
    idMainStatusBar,
    idMainProgressBar,
    idWordListLabel,
    idExcludedLabel,
    idHelpButton,
    idAboutButton,
};
// Menu items and shortcuts send the command ids of review/review_actions.h
// (1000 and up).

// The window class of the dialog's form.
inline constexpr wchar_t kFormClassName[] = L"TivrelSpellerConfirmDialog";

}  // namespace tivrel::review_controls
