// The review dialog's window: a view of the review model. It lays out the
// form and its controls, runs the modal loop, mirrors what the model reports
// and hands what the user does to the model's operations. The controls keep
// the user's selection while they are used; before every command the window
// hands it to the model, which owns it from then on.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <memory>
#include <string>

#include "review/review_actions.h"
#include "review/review_model.h"
#include "review/review_view.h"
#include "review/win32/addendum_dialogs_win32.h"
#include "review/win32/excluded_list_box.h"
#include "review/win32/review_menus.h"
#include "review/win32/instance_panel.h"
#include "review/win32/options_frame.h"
#include "review/win32/word_list_exporter.h"
#include "review/win32/word_list_view.h"
#include "ui/win32/splitter.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

class TReviewWindow final : public IReviewView {
public:
    // Design sizes of the form and its regions, in pixels at 96 DPI.
    static constexpr int kMinWidth = 540;
    static constexpr int kMinHeight = 360;
    static constexpr int kRightPanelWidth = 80;
    static constexpr int kStatusBarHeight = 19;
    // The exclusion options bar at the top of the word-list panel.
    static constexpr int kOptionsFrameLeft = 5, kOptionsFrameTop = 8, kOptionsFrameHeight = 23;
    // The segment panel under the word-list panel, with the splitter between them.
    static constexpr int kSegmentPanelHeight = 139;
    static constexpr int kSegmentPanelMinHeight = 120;
    static constexpr int kSplitterHeight = 5;
    // The lists keep at least this much height when the splitter is dragged.
    static constexpr int kMinListsHeight = 60;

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
    void FontSizeChanged() override;
    void FocusWordList() override;
    void FocusExcluded() override;
    void ShowOwnProgress(int aMaximum) override;
    void SetOwnProgress(int aPosition) override;
    void HideOwnProgress() override;

    // Window procedure of the form (through ui::GuardedWindowProc).
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FForm = nullptr; }

    // Where the lead's components go, in the form's client coordinates: the
    // options frame at the top of the word-list panel, the segment panel under
    // the splitter.
    RECT OptionsFrameRect() const;
    RECT SegmentPanelRect() const;

private:
    // Accelerator tables, one for each place of the keyboard focus.
    struct TAccelerators {
        HACCEL Tables[3] = {};
        TAccelerators();
        ~TAccelerators();
        TAccelerators(const TAccelerators&) = delete;
        TAccelerators& operator=(const TAccelerators&) = delete;
    };

    void CreateControls();
    // Re-places every control for the current client size.
    void Layout();
    // The dialog's font at that size in points; every control re-laid out.
    void ApplyFontSize(int aSize);
    void UpdateExcludedLabel();
    // Which list has the keyboard focus (for the focus-dependent shortcuts).
    review_actions::TFocus ListFocus() const;
    // What enabling reads: the model's lists, the controls' selections.
    review_actions::TState ActionState() const;
    // The idle update: enabling of the buttons (and, once wired, the
    // components' own idle work). Runs when the queue is empty and after
    // every command.
    void IdleUpdate();
    // A command of the action list, if it is enabled.
    void Execute(int aCommand);
    // The list's words to the clipboard, and on to Word or Excel.
    void Export(TExportedList aList, word_list_export::TTarget aTarget);
    // An addendum item of a list popup: the list's selection to that addendum.
    void AddToAddendum(int aItem, review_actions::TMenu aPopup, int aAddendum);
    void PopUpBelow(HWND aButton, review_actions::TMenu aMenu);
    void OnContextMenu(HWND aTarget, LPARAM aPoint);
    // The controls' selection, as the user left it, into the model.
    void HandSelectionToModel();
    // A button, a menu item or a shortcut was used, or a list reports.
    void OnCommand(int aId, int aCode);
    LRESULT OnNotify(NMHDR& aHeader);

    TReviewModel& FModel;
    HWND FOwner;
    ui::TDpiScale FScale;
    const wchar_t* FFontFace;
    std::unique_ptr<ui::TFont> FFont;
    ui::TFont FButtonFont;
    ui::TFont FArrowFont;
    ui::TFont FMenuArrowFont;
    ui::TWindowClass FClass;
    HWND FForm = nullptr;
    std::unique_ptr<TOptionsFrame> FOptionsFrame;
    HWND FWordListLabel = nullptr;
    std::unique_ptr<TWordListView> FWordList;
    HWND FWordListView = nullptr;  // FWordList's control
    HWND FDiscardButton = nullptr;
    HWND FDiscardMenuButton = nullptr;
    HWND FAcceptButton = nullptr;
    HWND FAcceptMenuButton = nullptr;
    HWND FExcludedLabel = nullptr;
    std::unique_ptr<TExcludedListBox> FExcludedBox;
    HWND FExcludedListBox = nullptr;  // FExcludedBox's control
    std::unique_ptr<ui::TSplitter> FSplitter;
    std::unique_ptr<TInstancePanel> FInstancePanel;
    HWND FOkButton = nullptr;
    HWND FCancelButton = nullptr;
    HWND FHelpButton = nullptr;
    HWND FAboutButton = nullptr;
    HWND FMainStatusBar = nullptr;
    HWND FMainProgressBar = nullptr;
    TReviewMenus FMenus;
    std::unique_ptr<TAddendumDialogsWin32> FAddendumDialogs;
    TAccelerators FAccelerators;
    int FSegmentPanelHeight;
    // The excluded list's selection is on its way to the model.
    bool FHandingOver = false;
};

// The caption: the file description of this module's version information,
// else "Qelmar Tivrel Spell Checker".
std::wstring ReviewDialogCaption();

}  // namespace tivrel
