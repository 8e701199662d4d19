/*
 * Keeps an owner-data list box in step with the model's excluded entries, in both directions. The
 * model's reports change the row count and the selection marks; inside an update redraw is off,
 * and a full refresh of the marks waits for the outermost EndUpdate. Painting, text requests and
 * typed characters read the entries from the model at the moment they are needed, so a row's index
 * must equal the entry's index. The user's selection stays in the list box until
 * HandSelectionToModel copies it over, with the model's echo suppressed meanwhile.
 */
#include "review/win32/excluded_list_box.h"

#include <commctrl.h>

#include <algorithm>

#include "platform/win32/wide.h"

namespace tivrel {

TExcludedListBox::TExcludedListBox(HWND aParent, int aId, TReviewModel& aModel, ui::TDpiScale aScale,
                                   TTickSource aTickCount)
    : FModel(aModel), FScale(aScale), FTickCount(std::move(aTickCount)) {
    // No data of its own: the rows are the model's entries, drawn on request.
    FHandle = ui::CreateControl(aParent, WC_LISTBOXW, L"",
                                WS_TABSTOP | WS_VSCROLL | WS_CLIPSIBLINGS | LBS_NODATA | LBS_OWNERDRAWFIXED |
                                    LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_WANTKEYBOARDINPUT | LBS_NOINTEGRALHEIGHT,
                                WS_EX_CLIENTEDGE, 0, 0, 0, 0, aId, nullptr);
    FSubclass.Attach(FHandle, &TExcludedListBox::TextProc, this);
    Reset();
}

TExcludedListBox::~TExcludedListBox() {
    // Usually gone with its parent already.
    if (FHandle == nullptr || !IsWindow(FHandle)) return;
    // Detached while the window still exists, so that the messages of its destruction no longer
    // come to this object.
    FSubclass.Detach();
    DestroyWindow(FHandle);
}

LRESULT TExcludedListBox::TextProc(void* aSelf, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL,
                                   const ui::TControlSubclass& aNext) {
    // An exception must not leave through the system's message dispatch, so a failure here becomes
    // an error answer.
    try {
        const auto* self = static_cast<const TExcludedListBox*>(aSelf);
        const TExcludedList& excluded = self->FModel.Excluded();
        const int entry = static_cast<int>(aW);
        switch (aMsg) {
        case LB_GETTEXTLEN:
        case LB_GETTEXT: {
            if (entry < 0 || entry >= excluded.Count()) return LB_ERR;
            const std::wstring text = platform::detail::Wide(excluded[entry].Text);
            if (aMsg == LB_GETTEXT && aL != 0) {
                // The caller's buffer holds LB_GETTEXTLEN characters and the end mark.
                auto* buffer = reinterpret_cast<wchar_t*>(aL);
                std::copy(text.begin(), text.end(), buffer);
                buffer[text.size()] = L'\0';
            }
            return static_cast<LRESULT>(text.size());
        }
        default:
            break;
        }
    } catch (...) {
        return LB_ERR;  // out of memory for the text
    }
    return aNext.CallNext(aWnd, aMsg, aW, aL);
}

void TExcludedListBox::SetFont(HFONT aFont) {
    SendMessageW(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), TRUE);
    // Owner-drawn rows of fixed height do not follow the font by themselves; the lower bound of 1
    // keeps the height valid.
    SendMessageW(FHandle, LB_SETITEMHEIGHT, 0, std::max(ui::TextHeight(aFont) + FScale(2), 1));
    InvalidateRect(FHandle, nullptr, TRUE);
}

// --- the model's reports ------------------------------------------------------

void TExcludedListBox::BeginUpdate() {
    // Updates may nest: the first one stops the drawing and the last EndUpdate resumes it, so the
    // calls must come in pairs.
    if (FUpdates++ == 0) SendMessageW(FHandle, WM_SETREDRAW, FALSE, 0);
}

void TExcludedListBox::EndUpdate() {
    if (--FUpdates != 0) return;
    // Done while redraw is still off, so that the selection messages do not flicker.
    if (FMarksStale) ShowMarks();
    SendMessageW(FHandle, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FHandle, nullptr, TRUE);
}

void TExcludedListBox::Inserted(int aIndex) {
    SendMessageW(FHandle, LB_INSERTSTRING, static_cast<WPARAM>(aIndex), 0);
    // The mark is read from the model at the same index, so the entry must already be in the model
    // when this report comes.
    SelectionChanged(aIndex);
}

void TExcludedListBox::Deleted(int aIndex) { SendMessageW(FHandle, LB_DELETESTRING, static_cast<WPARAM>(aIndex), 0); }

void TExcludedListBox::Reset() {
    // The count goes first, since marks can be set only on rows that exist.
    SendMessageW(FHandle, LB_SETCOUNT, static_cast<WPARAM>(FModel.Excluded().Count()), 0);
    SelectionChanged(-1);
}

// An index of zero or more refreshes that row at once, even inside an update, and is ignored past
// the end. A negative one stands for the whole selection, which is put off while an update runs.
void TExcludedListBox::SelectionChanged(int aIndex) {
    if (FHandingOver) return;
    const TExcludedList& excluded = FModel.Excluded();
    if (aIndex >= 0) {
        if (aIndex < excluded.Count())
            SendMessageW(FHandle, LB_SETSEL, excluded[aIndex].Selected, static_cast<LPARAM>(aIndex));
        return;
    }
    FMarksStale = true;
    if (FUpdates == 0) ShowMarks();
}

void TExcludedListBox::ShowMarks() {
    FMarksStale = false;
    const TExcludedList& excluded = FModel.Excluded();
    // Row -1 addresses all rows, so this clears every mark before the model's are set.
    SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
    // One message per run of selected entries: all of them selected is one.
    for (int i = 0; i < excluded.Count(); ++i) {
        if (!excluded[i].Selected) continue;
        int last = i;
        while (last + 1 < excluded.Count() && excluded[last + 1].Selected) ++last;
        // Marked rows 2, 3, 4 and 7 take two messages, 2 to 4 and 7 to 7. The first row must not
        // be above the last, as the reversed order would clear the range.
        SendMessageW(FHandle, LB_SELITEMRANGEEX, static_cast<WPARAM>(i), static_cast<LPARAM>(last));
        i = last;
    }
    ShowCaret();
}

void TExcludedListBox::ShowCaret() {
    const int caret = FModel.ExcludedCaret();
    // A negative caret leaves the list box's own where it is.
    if (caret >= 0) SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(caret), FALSE);
}

// --- what the parent forwards ---------------------------------------------------

std::wstring TExcludedListBox::DrawnText(int aIndex) const {
    const TExcludedList& excluded = FModel.Excluded();
    if (aIndex < 0 || aIndex >= excluded.Count()) return {};
    std::u16string_view text = excluded[aIndex].Text;
    // Cut before the conversion, so that a huge entry costs no more per paint than a row can show.
    // If units 511 and 512, counted from 0, form a surrogate pair, the cut splits it and the lone
    // first half is dropped, leaving 511 units.
    if (text.size() > kDrawnLength) {
        text = text.substr(0, kDrawnLength);
        if (text.back() >= 0xD800 && text.back() < 0xDC00) text.remove_suffix(1);  // half a pair
    }
    std::wstring shown = platform::detail::Wide(text);
    for (wchar_t& c : shown)
        if (c < L' ') c = L' ';
    return shown;
}

void TExcludedListBox::OnDrawItem(const DRAWITEMSTRUCT& aItem) {
    HDC dc = aItem.hDC;
    RECT row = aItem.rcItem;
    const bool focusRect = (aItem.itemState & ODS_FOCUS) && !(aItem.itemState & ODS_NOFOCUSRECT);
    if (aItem.itemAction == ODA_FOCUS) {
        DrawFocusRect(dc, &row);  // toggles: the rest of the row stays as drawn
        return;
    }
    const bool selected = (aItem.itemState & ODS_SELECTED) != 0;
    FillRect(dc, &row, GetSysColorBrush(selected ? COLOR_HIGHLIGHT : COLOR_WINDOW));
    // An empty list box with the focus asks for item -1: it gets the background and the focus
    // rectangle but no text.
    if (aItem.itemID != static_cast<UINT>(-1)) {
        const std::wstring text = DrawnText(static_cast<int>(aItem.itemID));
        const COLORREF oldColor = SetTextColor(
            dc, GetSysColor((aItem.itemState & ODS_DISABLED) ? COLOR_GRAYTEXT
                                                              : (selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT)));
        // Transparent, so that the text keeps the row's highlight behind it; mode and colour are
        // put back because the device context is the list box's.
        const int oldMode = SetBkMode(dc, TRANSPARENT);
        RECT textRect = row;
        textRect.left += FScale(2);
        DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &textRect,
                  DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        SetBkMode(dc, oldMode);
        SetTextColor(dc, oldColor);
    }
    if (focusRect) DrawFocusRect(dc, &row);
}

LRESULT TExcludedListBox::OnCharToItem(wchar_t aChar, int aCaret) {
    if (aChar < L' ') return -1;  // Enter, Tab, Backspace...: the list box's own
    const std::uint32_t now = FTickCount ? FTickCount() : GetTickCount();
    const std::u16string& typed = FTypeAhead.Type(static_cast<char16_t>(aChar), now);
    const int target = FModel.Excluded().FindTyped(typed, FTypeAhead.Repeats(), aCaret);
    // -2 also when nothing matches: -1 would hand the character to the list box's default
    // handling, which has no strings to search.
    if (target < 0) return -2;
    // The entry alone becomes the selection, as a plain arrow key leaves it.
    SendMessageW(FHandle, LB_SETSEL, FALSE, -1);
    SendMessageW(FHandle, LB_SETSEL, TRUE, target);
    // The anchor moves along, so that a following Shift+arrow extends the selection from this
    // entry.
    SendMessageW(FHandle, LB_SETANCHORINDEX, static_cast<WPARAM>(target), 0);
    SendMessageW(FHandle, LB_SETCARETINDEX, static_cast<WPARAM>(target), FALSE);
    // A selection made by messages raises no notification, so the parent is told here as if the
    // user had made it.
    SendMessageW(GetParent(FHandle), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(FHandle), LBN_SELCHANGE),
                 reinterpret_cast<LPARAM>(FHandle));
    return -2;
}

std::vector<int> TExcludedListBox::SelectedEntries() const {
    std::vector<int> entries;
    const int count = static_cast<int>(SendMessageW(FHandle, LB_GETSELCOUNT, 0, 0));
    // Covers LB_ERR too, which is negative.
    if (count <= 0) return entries;
    entries.resize(static_cast<std::size_t>(count));
    const int got = static_cast<int>(
        SendMessageW(FHandle, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(entries.data())));
    entries.resize(static_cast<std::size_t>(std::max(got, 0)));
    return entries;
}

int TExcludedListBox::Caret() const { return static_cast<int>(SendMessageW(FHandle, LB_GETCARETINDEX, 0, 0)); }

void TExcludedListBox::HandSelectionToModel() {
    const std::vector<int> entries = SelectedEntries();
    const int caret = Caret();
    // The list box shows this already: the model's echo is not shown again.
    FHandingOver = true;
    // Reset by a destructor, so that an exception from the model cannot leave later selection
    // reports ignored.
    struct TEnd {
        bool& flag;
        ~TEnd() { flag = false; }
    } end{FHandingOver};
    FModel.SetExcludedSelection(entries, caret);
}

}  // namespace tivrel
