// The review dialog's window: a view of the review model. It lays out the
// form and its controls, runs the modal loop, mirrors what the model reports
// and hands what the user does to the model's operations. The controls keep
// the user's selection while they are used; before every command the window
// hands it to the model, which owns it from then on.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

#include "review/review_model.h"
#include "review/review_view.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

class TReviewWindow final : public IReviewView {
public:
    // Design sizes of the form and its regions, in pixels at 96 DPI.
    static constexpr int kMinWidth = 540;
    static constexpr int kMinHeight = 360;
    static constexpr int kRightPanelWidth = 80;
    static constexpr int kStatusBarHeight = 19;

    // Creates the form hidden, with its controls.
    TReviewWindow(TReviewModel& aModel, HWND aOwner);
    ~TReviewWindow() override;
    TReviewWindow(const TReviewWindow&) = delete;
    TReviewWindow& operator=(const TReviewWindow&) = delete;

    HWND Form() const { return FForm; }

    // --- IReviewView ---
    void ShowModal() override;
    void BeginUpdateWordList() override;
    void EndUpdateWordList() override;
    void BeginUpdateExcluded() override;
    void EndUpdateExcluded() override;
    void WordListChanged() override;
    void ShowWordRow(int aRow) override;
    void ExcludedInserted(int aIndex) override;
    void ExcludedDeleted(int aIndex) override;
    void ExcludedReset() override;
    void ExcludedSelectionChanged(int aIndex) override;
    void StatusTextChanged() override;
    void RelayoutWordList() override;
    void WorkingModeChanged() override;
    void SpellerOptionsChanged() override;
    void ShowOwnProgress(int aMaximum) override;
    void SetOwnProgress(int aPosition) override;
    void HideOwnProgress() override;

    // Window procedure of the form (through ui::GuardedWindowProc).
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FForm = nullptr; }

private:
    void CreateControls();
    // Re-places every control for the current client size.
    void Layout();
    void UpdateExcludedLabel();
    // The word list's rows and selection as the model has them.
    void ShowWordRows();
    // The controls' selection, as the user left it, into the model.
    void HandSelectionToModel();
    // A button (later also a menu item or a shortcut) was used.
    void OnCommand(int aId);
    void OnWordListDispInfo(NMLVDISPINFOW& aInfo);

    TReviewModel& FModel;
    HWND FOwner;
    ui::TDpiScale FScale;
    ui::TFont FFont;
    ui::TFont FArrowFont;
    ui::TFont FMenuArrowFont;
    ui::TWindowClass FClass;
    HWND FForm = nullptr;
    HWND FWordListLabel = nullptr;
    HWND FWordListView = nullptr;
    HWND FDiscardButton = nullptr;
    HWND FDiscardMenuButton = nullptr;
    HWND FAcceptButton = nullptr;
    HWND FAcceptMenuButton = nullptr;
    HWND FExcludedLabel = nullptr;
    HWND FExcludedListBox = nullptr;
    HWND FOkButton = nullptr;
    HWND FCancelButton = nullptr;
    HWND FMainStatusBar = nullptr;
    HWND FMainProgressBar = nullptr;
    int FWordListUpdates = 0;
    int FExcludedUpdates = 0;
    // Within an update the word list is shown once, at its end.
    bool FWordRowsStale = false;
    int FRowToShow = -1;
    // The controls' selection is on its way to the model.
    bool FHandingOver = false;
    // Text handed to the list view for the cell being drawn; kept until the next request.
    std::wstring FCellText;
};

// The caption: the file description of this module's version information,
// else "Qelmar Tivrel Spell Checker".
std::wstring ReviewDialogCaption();

}  // namespace tivrel
