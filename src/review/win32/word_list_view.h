// The review dialog's word list: an owner-data report list of the model's
// unknown words in three columns (Word, Instances, Sample), painted here so
// that each row shows its word in context with the word underlined, the
// focused row's current instance as "n of m" and the tinted sort column.
// Header clicks sort, typing finds a row, the mouse on an underlined word
// shows the speller's suggestions, and the Sample column takes the width
// that the other two leave.
//
// How the review window wires it:
//   - owns one: TWordListView FWordList{form, idWordList, model, hooks}; the
//     hooks give the instance counter's position and run the double-click
//     command (discard the selection) and the focus enter/leave handlers;
//   - SetFont(font) with the dialog's font, Place(x, y, w, h) from its layout;
//   - WM_NOTIFY whose hwndFrom is Handle(): return FWordList.OnNotify(*header)
//     (the result matters: type-ahead answers through it);
//   - its idle update calls OnIdle();
//   - IReviewView: BeginUpdateWordList/EndUpdateWordList -> BeginUpdate/EndUpdate,
//     WordListChanged -> RowsChanged, ShowWordRow -> ShowRow,
//     RelayoutWordList -> Relayout;
//   - before every command: HandSelectionToModel(); after the instance
//     counter moved: InstanceChanged().
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <memory>
#include <string>

#include "review/review_model.h"
#include "review/suggestion_tip.h"
#include "review/word_sample.h"
#include "ui/win32/control_subclass.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

// The list's control id; ids 300-319 belong to the word list.
namespace word_list_controls {
enum : int { idWordList = 300 };
}  // namespace word_list_controls

struct TWordListHooks {
    // The instance counter's position (1-based; anything else: none).
    std::function<int()> InstancePosition;
    std::function<void()> DoubleClick;
    std::function<void()> FocusEntered;
    std::function<void()> FocusLeft;
    // Replaces the system's tick count (tests).
    TTickSource TickCount;
};

class TWordListView {
public:
    // Column widths in design pixels (96 DPI).
    static constexpr int kWordWidth = 100;
    static constexpr int kWordMinWidth = 60;
    static constexpr int kInstancesWidth = 68;
    static constexpr int kInstancesMinWidth = 40;
    static constexpr int kSampleMinWidth = 20;

    TWordListView(HWND aParent, int aId, TReviewModel& aModel, TWordListHooks aHooks);
    ~TWordListView();
    TWordListView(const TWordListView&) = delete;
    TWordListView& operator=(const TWordListView&) = delete;

    HWND Handle() const { return FList; }
    void SetFont(HFONT aFont);
    void Place(int aLeft, int aTop, int aWidth, int aHeight);

    // A notification from the list to its parent; the answer is the parent's.
    LRESULT OnNotify(NMHDR& aHeader);
    // The dialog's idle update: the Sample column re-fits when the header
    // changed or the width did, and a lone selection follows the focus.
    void OnIdle();

    // The model's reports. Within an update the rows are shown once, at its end.
    void BeginUpdate();
    void EndUpdate();
    void RowsChanged();
    void ShowRow(int aRow);
    void Relayout();
    // The list's selection, as the user left it, into the model.
    void HandSelectionToModel();
    // The instance counter moved: the focused row's cells change.
    void InstanceChanged();

private:
    static LRESULT ListMessage(void* aSelf, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL,
                               const ui::TControlSubclass& aNext);
    void ShowRows();
    void FitSampleColumn();
    int VisibleRows() const;
    void OnDispInfo(NMLVDISPINFOW& aInfo);
    LRESULT OnCustomDraw(NMLVCUSTOMDRAW& aDraw);
    void PaintRow(HDC aDC, int aRow);
    void OnInfoTip(NMLVGETINFOTIPW& aTip);
    LRESULT OnFindItem(const NMLVFINDITEMW& aFind) const;
    void OnColumnClick(int aColumn);
    void SelectionFollowsFocus();
    std::u16string RowText(int aRow) const;

    struct TFontDeleter {
        void operator()(HFONT aFont) const { DeleteObject(aFont); }
    };
    using TOwnedFont = std::unique_ptr<std::remove_pointer_t<HFONT>, TFontDeleter>;

    TReviewModel& FModel;
    TWordListHooks FHooks;
    ui::TDpiScale FScale;
    HWND FList = nullptr;
    HFONT FFont = nullptr;
    TOwnedFont FUnderlinedFont;
    TOwnedFont FSmallerFont;
    int FBitsPerPixel = 32;
    TSuggestionTip FTip;
    int FUpdates = 0;
    bool FRowsStale = false;
    int FRowToShow = -1;
    bool FHandingOver = false;
    bool FDoListResize = false;
    int FLastClientWidth = -1;
    // Text handed to the list for the cell it asked for; kept until the next request.
    std::wstring FCellText;
    // Within one paint of the list.
    int FPaintFocusedRow = -1;
    int FPaintTopRow = -1;
    int FPaintVisibleRows = 0;
    bool FPaintListHasFocus = false;
    // Last: the list's messages reach the members above until it is detached.
    ui::TControlSubclass FListSubclass;
};

}  // namespace tivrel
