// The excluded list on screen: an owner-data list box (no strings of its
// own) that draws the model's entries, so that showing a hundred thousand
// entries is one count and not a hundred thousand insertions. The list box
// keeps the user's selection while it is used; the model owns it from the
// next command on.
//
// How the parent (the review window) wires it:
//   - construct it after the form exists: TExcludedListBox(form, id, model,
//     scale); SetFont(font) and Place(x, y, w, h) from the layout;
//   - forward the model's view hooks: BeginUpdateExcluded -> BeginUpdate(),
//     EndUpdateExcluded -> EndUpdate(), ExcludedInserted(i) -> Inserted(i),
//     ExcludedDeleted(i) -> Deleted(i), ExcludedReset() -> Reset(),
//     ExcludedSelectionChanged(i) -> SelectionChanged(i);
//   - forward from the form's window procedure, for this control only:
//     WM_DRAWITEM (DRAWITEMSTRUCT::hwndItem == Handle()) -> OnDrawItem, then
//     return TRUE; WM_CHARTOITEM (lParam == Handle()) -> return
//     OnCharToItem(LOWORD(wParam), HIWORD(wParam));
//   - before a command: HandSelectionToModel() (the entries and the caret).
// Its notifications (LBN_SELCHANGE, LBN_DBLCLK, LBN_SETFOCUS...) reach the
// form as WM_COMMAND with its id, as a plain list box's do; LB_GETTEXT and
// LB_GETTEXTLEN answer the entries' texts, as a list box of strings would
// (screen readers, tests).
#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "progress/progress_window.h"
#include "review/review_model.h"
#include "review/type_ahead.h"
#include "ui/win32/control_subclass.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

class TExcludedListBox {
public:
    // The longest part of an entry that is drawn (a list box row shows less).
    static constexpr std::size_t kDrawnLength = 512;

    // aTickCount replaces the system clock for the type-ahead's pause (tests).
    TExcludedListBox(HWND aParent, int aId, TReviewModel& aModel, ui::TDpiScale aScale,
                     TTickSource aTickCount = {});
    ~TExcludedListBox();
    TExcludedListBox(const TExcludedListBox&) = delete;
    TExcludedListBox& operator=(const TExcludedListBox&) = delete;

    HWND Handle() const { return FHandle; }
    // The rows take their height from the font.
    void SetFont(HFONT aFont);
    void Place(int aLeft, int aTop, int aWidth, int aHeight) { ui::Place(FHandle, aLeft, aTop, aWidth, aHeight); }

    // --- the model's reports (IReviewView's excluded-list hooks) ---
    void BeginUpdate();
    void EndUpdate();
    void Inserted(int aIndex);
    void Deleted(int aIndex);
    void Reset();
    void SelectionChanged(int aIndex);

    // --- what the parent forwards ---
    void OnDrawItem(const DRAWITEMSTRUCT& aItem);
    // The answer to WM_CHARTOITEM: the entry to go to, or -2 (nothing to do).
    LRESULT OnCharToItem(wchar_t aChar, int aCaret);

    // The list box's selection and caret, as the user left them, into the model.
    void HandSelectionToModel();
    std::vector<int> SelectedEntries() const;
    int Caret() const;
    // The text drawn for an entry: its start, control characters as spaces.
    std::wstring DrawnText(int aIndex) const;

private:
    // Answers the text requests that a list box without data cannot.
    static LRESULT TextProc(void* aSelf, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL,
                            const ui::TControlSubclass& aNext);
    // The list box's marks as the model has them.
    void ShowMarks();
    void ShowCaret();

    TReviewModel& FModel;
    ui::TDpiScale FScale;
    TTickSource FTickCount;
    HWND FHandle = nullptr;
    int FUpdates = 0;
    // Within an update the marks are shown once, at its end.
    bool FMarksStale = false;
    // The list box's selection is on its way to the model: its echo is ignored.
    bool FHandingOver = false;
    TTypeAhead FTypeAhead;
    ui::TControlSubclass FSubclass;
};

}  // namespace tivrel
