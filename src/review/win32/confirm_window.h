// The review dialog's window: the form and its controls, the layout that
// follows the window's size, and the modal loop. The dialog's model calls in
// through its view hooks; the controls' notifications call back into the model.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "review/speller_confirm_dialog.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

struct TSpellerConfirmDialog::TWindow {
    enum ControlId : int {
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
    };

    // Design sizes of the form and its regions, in pixels.
    static constexpr int kDesignClientWidth = 675;
    static constexpr int kDesignClientHeight = 483;
    static constexpr int kMinWidth = 540;
    static constexpr int kMinHeight = 360;
    static constexpr int kRightPanelWidth = 80;
    static constexpr int kStatusBarHeight = 19;

    TWindow(TSpellerConfirmDialog& aDialog, HWND aOwner);
    ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // The modal loop: runs until a button or the window's close ends it.
    int ShowModal();
    // Ends the modal loop with this result (also from tests).
    void EndModal(int aResult) { FModalResult = aResult; }

    // Re-places every control for the current client size.
    void Layout();
    void UpdateExcludedLabel();
    void SetStatusText(const std::u16string& aText);
    void SetRowCount(int aCount);
    void SyncExcludedFromModel();
    void SyncExcludedSelection(int aIndex);
    void ReadExcludedSelection();

    // The commands of the two move buttons.
    void DiscardSelection();
    void AcceptSelection();

    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { Form = nullptr; }

    TSpellerConfirmDialog& Dialog;
    HWND Owner = nullptr;
    ui::TFont Font;
    ui::TFont ArrowFont;
    ui::TFont MenuArrowFont;
    ui::TWindowClass Class;
    HWND Form = nullptr;
    HWND WordListLabel = nullptr;
    HWND WordListView = nullptr;
    HWND DiscardButton = nullptr;
    HWND DiscardMenuButton = nullptr;
    HWND AcceptButton = nullptr;
    HWND AcceptMenuButton = nullptr;
    HWND ExcludedLabel = nullptr;
    HWND ExcludedListBox = nullptr;
    HWND OkButton = nullptr;
    HWND CancelButton = nullptr;
    HWND MainStatusBar = nullptr;
    HWND MainProgressBar = nullptr;
    int WordListUpdates = 0;
    int ExcludedUpdates = 0;
    int FModalResult = 0;
    // Text handed to the list view for the cell being drawn; kept until the next request.
    std::wstring CellText;

private:
    struct TBothListsUpdate;
    void CreateControls();
    void OnWordListDispInfo(NMLVDISPINFOW& aInfo);
};

// The caption: the file description of this module's version information,
// else "Qelmar Tivrel Spell Checker".
std::wstring ReviewDialogCaption();

}  // namespace tivrel
