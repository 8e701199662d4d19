/*
 * Shows the model's unknown words in a virtual report list that stores no rows: text is fetched
 * from the model on request and each row is painted here through custom draw. Model reports mark
 * the rows stale or name a row to show, and ShowRows applies both, at once or when the outermost
 * update ends. In the other direction HandSelectionToModel reads the control's selection and focus
 * into the model, while a flag keeps the echo out. Column fitting and the selection's follow-up of
 * the focus wait for OnIdle. Painting also records where the highlighted word stands, for the
 * suggestion tip.
 */
#include "review/win32/word_list_view.h"

#include <windowsx.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide.h"
#include "review/word_list_find.h"
#include "review/word_list_paint.h"

namespace tivrel {

using platform::detail::Narrow;
using platform::detail::Wide;

namespace {

// Text padding inside the Word and Instances cells, design pixels.
constexpr int kCellPadding = 6;
constexpr int kSamplePadding = 2;
// A header item's text keeps this many edge widths from either side of the
// item; beyond them a caption is cut with an ellipsis. The slack (design
// pixels) covers rounding in the header's own measure.
constexpr int kHeaderTextMargin = 3;
constexpr int kHeaderTextSlack = 2;

// The columns in order: caption, width in design pixels, alignment.
struct TColumnDesign {
    const wchar_t* Caption;
    int Width;
    int Format;
};
// The position in this table is the column's index in the control. FitSampleColumn, PaintRow and
// OnDispInfo use 0, 1 and 2 directly, so a change of order here has to be made there too.
constexpr TColumnDesign kColumns[] = {{L"Word", TWordListView::kWordWidth, LVCFMT_LEFT},
                                      {L"Instances", TWordListView::kInstancesWidth, LVCFMT_RIGHT},
                                      {L"Sample", TWordListView::kSampleMinWidth, LVCFMT_LEFT}};

// Valid because wchar_t is a 16-bit UTF-16 unit on Windows. The result need not end in a null, so
// it has to travel with the view's length.
const wchar_t* AsWide(std::u16string_view aText) { return reinterpret_cast<const wchar_t*>(aText.data()); }

// No more of a text than a cell can show (a 1 MB segment stays cheap to paint).
std::u16string_view Drawable(std::u16string_view aText) { return aText.substr(0, kLongestMeasuredText); }

// System colours are asked for at every call, so a changed colour scheme shows at the next paint.
// The return after the switch answers for a value outside the enumeration.
COLORREF ColourOf(TListColour aColour) {
    switch (aColour) {
    case TListColour::Window: return GetSysColor(COLOR_WINDOW);
    case TListColour::WindowText: return GetSysColor(COLOR_WINDOWTEXT);
    case TListColour::Highlight: return GetSysColor(COLOR_HIGHLIGHT);
    case TListColour::BtnFace: return GetSysColor(COLOR_BTNFACE);
    case TListColour::GradientInactiveCaption: return GetSysColor(COLOR_GRADIENTINACTIVECAPTION);
    case TListColour::InactiveCaption: return GetSysColor(COLOR_INACTIVECAPTION);
    case TListColour::InfoBk: return GetSysColor(COLOR_INFOBK);
    case TListColour::Red: return RGB(255, 0, 0);
    case TListColour::Blue: return RGB(0, 0, 255);
    }
    return GetSysColor(COLOR_WINDOW);
}

// Only the bits in aMask change: a mask of LVIS_SELECTED with state 0 deselects the row and leaves
// its focus alone. Row -1 addresses all rows at once.
void SetRowState(HWND aList, int aRow, UINT aMask, UINT aState) {
    LVITEMW item{};
    item.stateMask = aMask;
    item.state = aState;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

int ColumnWidth(HWND aList, int aColumn) {
    return static_cast<int>(SendMessageW(aList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(aColumn), 0));
}

// Setting an equal width is skipped, so the repeated fits from Place, Relayout and OnIdle cost no
// needless column update.
void SetColumnWidth(HWND aList, int aColumn, int aWidth) {
    if (ColumnWidth(aList, aColumn) != aWidth)
        SendMessageW(aList, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(aColumn), MAKELPARAM(aWidth, 0));
}

// The first row after aAfter (-1: from the top) in the state aFlags names; -1: none.
int NextRowOf(HWND aList, int aAfter, UINT aFlags) {
    return static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(aAfter), aFlags));
}

int FocusedRowOf(HWND aList) {
    return NextRowOf(aList, -1, LVNI_FOCUSED);
}

// Clears every row's selection, and with aFocusToo the focus. Clearing all
// rows at once walks all of them under some list implementations: a few
// selected rows are cleared one by one.
void ClearSelection(HWND aList, bool aFocusToo) {
    constexpr LRESULT kClearOneByOne = 64;
    if (SendMessageW(aList, LVM_GETSELECTEDCOUNT, 0, 0) > kClearOneByOne) {
        SetRowState(aList, -1, aFocusToo ? LVIS_SELECTED | LVIS_FOCUSED : LVIS_SELECTED, 0);
        return;
    }
    // Each search starts after the row just cleared, so changing that row's state does not disturb
    // the walk. With rows 2 and 7 selected it visits 2, then 7, and ends on -1.
    for (int row = -1; (row = NextRowOf(aList, row, LVNI_SELECTED)) >= 0;) SetRowState(aList, row, LVIS_SELECTED, 0);
    if (!aFocusToo) return;
    if (const int focused = FocusedRowOf(aList); focused >= 0) SetRowState(aList, focused, LVIS_FOCUSED, 0);
}

// Selects a font into a DC for a scope.
class TSelectedFont {
public:
    // A null font selects nothing and leaves FOld null, so the destructor has nothing to put back.
    // PaintRow relies on this to ask for the smaller font only when it is needed.
    TSelectedFont(HDC aDC, HFONT aFont) : FDC(aDC), FOld(aFont != nullptr ? SelectObject(aDC, aFont) : nullptr) {}
    ~TSelectedFont() {
        if (FOld != nullptr) SelectObject(FDC, FOld);
    }
    TSelectedFont(const TSelectedFont&) = delete;
    TSelectedFont& operator=(const TSelectedFont&) = delete;

private:
    HDC FDC;
    HGDIOBJ FOld;
};

// Measures in whatever font the DC holds at the moment, so the caller must have selected the right
// one first. Empty text has width 0.
int TextWidth(HDC aDC, std::u16string_view aText) {
    SIZE size{0, 0};
    aText = Drawable(aText);
    if (!aText.empty()) GetTextExtentPoint32W(aDC, AsWide(aText), static_cast<int>(aText.size()), &size);
    return size.cx;
}

// An opaque text call without text paints the rectangle in the background colour, with no brush to
// create and free. The DC keeps aColour as its background colour afterwards.
void Fill(HDC aDC, const RECT& aRect, COLORREF aColour) {
    SetBkColor(aDC, aColour);
    ExtTextOutW(aDC, 0, 0, ETO_OPAQUE, &aRect, nullptr, 0, nullptr);
}

enum class TAlign { Left, Right };

// One line centred in the rectangle's height and clipped to it; cut with an
// ellipsis when asked and the text is wider. Plain text output is much
// cheaper than the general text layout, which only a cut text needs.
// Answers the width of what was drawn.
int DrawLine(HDC aDC, std::u16string_view aText, RECT aRect, TAlign aAlign, bool aEllipsis = false) {
    if (aRect.right <= aRect.left) return 0;
    // Beyond four code units a pixel nothing shows but runs of marks without width.
    aText = Drawable(aText).substr(0, static_cast<std::size_t>(aRect.right - aRect.left) * 4);
    if (aText.empty()) return 0;
    // Tabs and line breaks of the segment show as spaces: the cell has one line.
    std::wstring shown(AsWide(aText), aText.size());
    for (wchar_t& c : shown)
        if (c < L' ') c = L' ';
    wchar_t* text = shown.data();
    const int length = static_cast<int>(shown.size());
    SIZE size{0, 0};
    GetTextExtentPoint32W(aDC, text, length, &size);
    if (aEllipsis && size.cx > aRect.right - aRect.left) {
        const UINT align = aAlign == TAlign::Right ? DT_RIGHT : DT_LEFT;
        DrawTextW(aDC, text, length, &aRect,
                  align | DT_END_ELLIPSIS | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
        // A cut text counts as filling the whole rectangle, whatever the ellipsis left unused.
        return aRect.right - aRect.left;
    }
    const int x = aAlign == TAlign::Right ? aRect.right - size.cx : aRect.left;
    const int y = aRect.top + (aRect.bottom - aRect.top - size.cy) / 2;
    ExtTextOutW(aDC, x, y, ETO_CLIPPED, &aRect, text, static_cast<UINT>(length), nullptr);
    // This is the full measured width, even where clipping hid part of it. A caller that advances
    // by it can land beyond the right edge, and must expect an empty remainder.
    return size.cx;
}

// "abc" with both flags becomes "...abc...". The size tested for the trailing dots is that of the
// uncut text: one longer than kLongestMeasuredText loses its end in Drawable and gets no dots
// after it.
std::u16string WithDots(bool aBefore, std::u16string_view aText, bool aAfter) {
    std::u16string text;
    if (aBefore) text += u"...";
    text += Drawable(aText);
    if (aAfter && aText.size() <= kLongestMeasuredText) text += u"...";
    return text;
}

}  // namespace

// The hooks are moved into FHooks, so the tip must take its tick source from there and not from
// the emptied aHooks; FHooks therefore has to be initialized before FTip. The tip's callback looks
// up the speller at each request, and without one the suggestions stay empty.
TWordListView::TWordListView(HWND aParent, int aId, TReviewModel& aModel, TWordListHooks aHooks)
    : FModel(aModel),
      FHooks(std::move(aHooks)),
      FTip(FHooks.TickCount, [this](const std::u16string& aWord) {
          TStringArray suggestions;
          if (IWQSpeller* speller = FModel.Speller()) speller->GetSuggestions(aWord, suggestions);
          return suggestions;
      }) {
    ui::InitCommonControlClasses(ICC_LISTVIEW_CLASSES);
    // Clips its siblings: the options frame drops down over it.
    FList = ui::CreateControl(aParent, WC_LISTVIEWW, L"",
                              WS_TABSTOP | WS_CLIPSIBLINGS | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS,
                              WS_EX_CLIENTEDGE, 0, 0, 0, 0, aId, nullptr);
    if (FList == nullptr) return;
    // The header is a child of the list and sends its notifications there, not to the form. The
    // subclass is what lets this class see them, along with the mouse moves the tip needs.
    FListSubclass.Attach(FList, &TWordListView::ListMessage, this);
    const DWORD extended = LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER | LVS_EX_INFOTIP;
    SendMessageW(FList, LVM_SETEXTENDEDLISTVIEWSTYLE, extended, extended);
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(kColumns[i].Caption);
        column.cx = FScale(kColumns[i].Width);
        column.fmt = kColumns[i].Format;
        column.iSubItem = i;
        SendMessageW(FList, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    // The suggestions stand one per line.
    if (HWND tips = reinterpret_cast<HWND>(SendMessageW(FList, LVM_GETTOOLTIPS, 0, 0)))
        SendMessageW(tips, TTM_SETMAXTIPWIDTH, 0, FScale(400));
    // Colour depth is bits per pixel times planes, for example 32 * 1 = 32. It is read once here
    // and handed to CellColours with every row.
    if (HDC screen = GetDC(nullptr)) {
        FBitsPerPixel = GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES);
        ReleaseDC(nullptr, screen);
    }
    SetFont(reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT)));
}

TWordListView::~TWordListView() {
    // FList is null when creation failed or when the window was destroyed earlier, which
    // ListMessage records at WM_NCDESTROY. Otherwise the subclass is detached first, so the
    // messages of the destruction no longer reach this object.
    if (FList == nullptr) return;
    FListSubclass.Detach();
    DestroyWindow(FList);
}

void TWordListView::SetFont(HFONT aFont) {
    if (FList == nullptr || aFont == nullptr) return;
    // WM_SETFONT does not make the control the font's owner, and PaintRow selects this same
    // handle. The caller must keep the font alive until another one is set or the view is gone.
    FFont = aFont;
    SendMessageW(FList, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), TRUE);
    // The header shows the captions in this font too: the design widths of
    // Word and Instances hold them whole only at the smaller sizes. A
    // column grows to show its caption; one already wider keeps its width.
    const int margins = 2 * kHeaderTextMargin * GetSystemMetrics(SM_CXEDGE) + FScale(kHeaderTextSlack);
    for (int i = 0; i < 2; ++i) {
        const int fit = static_cast<int>(ui::TextExtent(aFont, kColumns[i].Caption).cx) + margins;
        if (ColumnWidth(FList, i) < fit) SetColumnWidth(FList, i, fit);
    }
    LOGFONTW font{};
    if (GetObjectW(aFont, sizeof(font), &font) == 0) return;
    font.lfUnderline = TRUE;
    FUnderlinedFont.reset(CreateFontIndirectW(&font));
    font.lfUnderline = FALSE;
    // Two points smaller, for an "n of m" too wide for its cell.
    const int twoPoints = MulDiv(2, FScale.Dpi(), 72);
    // A negative height is a character height and a positive one a cell height, so "smaller" means
    // towards zero in both. At 96 DPI two points round to 3 pixels: -12 becomes -9. The limits of
    // -1 and 1 stop a tiny font from reaching 0, which would ask for the default height, or from
    // changing sign. A height of 0 stays.
    if (font.lfHeight < 0) font.lfHeight = std::min(-1L, font.lfHeight + twoPoints);
    else if (font.lfHeight > 0) font.lfHeight = std::max(1L, font.lfHeight - twoPoints);
    FSmallerFont.reset(CreateFontIndirectW(&font));
    // Word or Instances may have grown at the Sample column's expense; the next OnIdle shares out
    // the width again.
    FDoListResize = true;
}

void TWordListView::Place(int aLeft, int aTop, int aWidth, int aHeight) {
    ui::Place(FList, aLeft, aTop, aWidth, aHeight);
    FitSampleColumn();
}

// --- the model's reports -------------------------------------------------------

void TWordListView::BeginUpdate() {
    // Updates nest by counting: only the first call turns drawing off, and only the EndUpdate that
    // brings the count back to 0 turns it on. Every call therefore needs its EndUpdate.
    if (FUpdates++ == 0) SendMessageW(FList, WM_SETREDRAW, FALSE, 0);
}

void TWordListView::EndUpdate() {
    if (--FUpdates != 0) return;
    // The rows are brought up to date while drawing is still off, so the steps in between do not
    // flicker. The invalidation afterwards is needed because nothing drawn meanwhile reached the
    // screen.
    ShowRows();
    SendMessageW(FList, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FList, nullptr, TRUE);
}

void TWordListView::RowsChanged() {
    if (FHandingOver) return;
    FRowsStale = true;
    if (FUpdates == 0) ShowRows();
}

void TWordListView::ShowRow(int aRow) {
    // Only one row is remembered: of several requests during an update the last one wins, and a
    // negative row withdraws a pending one.
    FRowToShow = aRow;
    if (FUpdates == 0) ShowRows();
}

void TWordListView::ShowRows() {
    if (FRowsStale) {
        FRowsStale = false;
        // The count goes first, so that the selected and focused rows set below exist in the
        // control. LVSICF_NOSCROLL keeps the scroll position; moving the view is left to the row
        // to show. The old marks are cleared before the model's are set, because the control keeps
        // them by row number and the words may have moved.
        SendMessageW(FList, LVM_SETITEMCOUNT, static_cast<WPARAM>(FModel.UnknownWords().Count()), LVSICF_NOSCROLL);
        ClearSelection(FList, true);
        for (int row : FModel.SelectedRows()) SetRowState(FList, row, LVIS_SELECTED, LVIS_SELECTED);
        const int focused = FModel.FocusedRow();
        if (focused >= 0) SetRowState(FList, focused, LVIS_FOCUSED, LVIS_FOCUSED);
        InvalidateRect(FList, nullptr, FALSE);
    }
    if (FRowToShow >= 0) {
        // Comes after the count is set, since the wanted row may be new. FALSE asks for the row to
        // be wholly visible.
        SendMessageW(FList, LVM_ENSUREVISIBLE, static_cast<WPARAM>(FRowToShow), FALSE);
        FRowToShow = -1;
    }
}

void TWordListView::Relayout() {
    ShowRows();
    FitSampleColumn();
}

void TWordListView::HandSelectionToModel() {
    std::vector<int> rows;
    for (int i = -1; (i = NextRowOf(FList, i, LVNI_SELECTED)) >= 0;) rows.push_back(i);
    // The list shows this already: the model's echo is not shown again.
    FHandingOver = true;
    // Clears the flag even if the model throws. Left set, it would make RowsChanged ignore each
    // later report and the list would stop following the model.
    struct TReset {
        bool& flag;
        ~TReset() { flag = false; }
    } reset{FHandingOver};
    FModel.SetWordSelection(rows, FocusedRowOf(FList));
}

void TWordListView::InstanceChanged() {
    const int focused = FocusedRowOf(FList);
    // Only the focused row shows the instance's position and that instance's sample, so no other
    // row needs repainting.
    if (focused >= 0) SendMessageW(FList, LVM_REDRAWITEMS, static_cast<WPARAM>(focused), static_cast<LPARAM>(focused));
}

// --- idle ----------------------------------------------------------------------

void TWordListView::OnIdle() {
    if (FList == nullptr) return;
    RECT client{};
    GetClientRect(FList, &client);
    // The client width also changes without a call to Place, for instance when the vertical scroll
    // bar appears. Comparing it with the width of the last fit catches that.
    if (client.right != FLastClientWidth) FDoListResize = true;
    if (FDoListResize) {
        FDoListResize = false;
        FitSampleColumn();
    }
    SelectionFollowsFocus();
}

// Word and Instances keep their widths, raised to their minimums if needed, and Sample takes the
// rest: a client width of 500 with columns of 150 and 70 leaves 280. When the rest is below
// Sample's minimum the columns together are wider than the client area, and the list scrolls
// sideways.
void TWordListView::FitSampleColumn() {
    if (FList == nullptr) return;
    RECT client{};
    GetClientRect(FList, &client);
    FLastClientWidth = client.right;
    const int word = std::max(ColumnWidth(FList, 0), FScale(kWordMinWidth));
    const int instances = std::max(ColumnWidth(FList, 1), FScale(kInstancesMinWidth));
    SetColumnWidth(FList, 0, word);
    SetColumnWidth(FList, 1, instances);
    SetColumnWidth(FList, 2, std::max(static_cast<int>(client.right) - word - instances, FScale(kSampleMinWidth)));
}

void TWordListView::SelectionFollowsFocus() {
    const int rows = static_cast<int>(SendMessageW(FList, LVM_GETITEMCOUNT, 0, 0));
    const int selected = static_cast<int>(SendMessageW(FList, LVM_GETSELECTEDCOUNT, 0, 0));
    const int focused = FocusedRowOf(FList);
    // A multiple selection is left as the user made it, and without rows or a focused row there is
    // nothing to follow. Otherwise the focused row becomes the only selected one: with row 2
    // selected and the focus on row 5, row 2 is cleared and row 5 selected.
    if (selected > 1 || rows == 0 || focused < 0) return;
    if (SendMessageW(FList, LVM_GETITEMSTATE, static_cast<WPARAM>(focused), LVIS_SELECTED) & LVIS_SELECTED) return;
    ClearSelection(FList, false);
    SetRowState(FList, focused, LVIS_SELECTED, LVIS_SELECTED);
}

int TWordListView::VisibleRows() const {
    return static_cast<int>(SendMessageW(FList, LVM_GETCOUNTPERPAGE, 0, 0));
}

// --- notifications ---------------------------------------------------------------

LRESULT TWordListView::OnNotify(NMHDR& aHeader) {
    try {
        // Each notification structure begins with its NMHDR, which is what makes the casts by code
        // valid. The surrounding try keeps exceptions from passing through the control's own
        // message handling.
        switch (aHeader.code) {
        case LVN_GETDISPINFOW:
            OnDispInfo(reinterpret_cast<NMLVDISPINFOW&>(aHeader));
            return 0;
        case NM_CUSTOMDRAW:
            return OnCustomDraw(reinterpret_cast<NMLVCUSTOMDRAW&>(aHeader));
        case LVN_GETINFOTIPW:
            OnInfoTip(reinterpret_cast<NMLVGETINFOTIPW&>(aHeader));
            return 0;
        case LVN_ODFINDITEMW:
            return OnFindItem(reinterpret_cast<NMLVFINDITEMW&>(aHeader));
        case LVN_COLUMNCLICK:
            OnColumnClick(reinterpret_cast<NMLISTVIEW&>(aHeader).iSubItem);
            return 0;
        case NM_DBLCLK:
            if (FHooks.DoubleClick) FHooks.DoubleClick();
            return 0;
        case NM_SETFOCUS:
        case NM_KILLFOCUS:
            // The rows' colours depend on the focus.
            InvalidateRect(FList, nullptr, FALSE);
            if (aHeader.code == NM_SETFOCUS && FHooks.FocusEntered) FHooks.FocusEntered();
            if (aHeader.code == NM_KILLFOCUS && FHooks.FocusLeft) FHooks.FocusLeft();
            return 0;
        default:
            return 0;
        }
    } catch (...) {
        return aHeader.code == LVN_ODFINDITEMW ? -1 : 0;  // not found; the list paints as it would
    }
}

std::u16string TWordListView::RowText(int aRow) const {
    const TUnknownWordSortedList& words = FModel.UnknownWords();
    return aRow >= 0 && aRow < words.Count() ? words[aRow]->Text() : u"???";
}

void TWordListView::OnDispInfo(NMLVDISPINFOW& aInfo) {
    LVITEMW& item = aInfo.item;
    const TUnknownWordSortedList& words = FModel.UnknownWords();
    // The control can still ask for rows of its old count while ShowRows waits for the end of an
    // update, so the index is checked against the model's present count.
    const bool hasWord = item.iItem >= 0 && item.iItem < words.Count();
    if (item.mask & LVIF_PARAM) item.lParam = hasWord ? reinterpret_cast<LPARAM>(words[item.iItem]) : 0;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) return;
    // A transient state while the rows change: the row is no word yet.
    switch (item.iSubItem) {
    case 0:
        FCellText = hasWord ? Wide(words[item.iItem]->Text()) : L"???";
        break;
    case 1:
        FCellText = hasWord ? std::to_wstring(words[item.iItem]->Data().size()) : L"0";
        break;
    default:
        FCellText.clear();  // the Sample is painted
        break;
    }
    // Copies at most cchTextMax - 1 characters and ends them with a null. This text serves whoever
    // asks the control for it; the screen shows what PaintRow draws.
    lstrcpynW(item.pszText, FCellText.c_str(), item.cchTextMax);
}

LRESULT TWordListView::OnCustomDraw(NMLVCUSTOMDRAW& aDraw) {
    switch (aDraw.nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
        // Read once per paint cycle, so that all rows of the cycle agree on focus and scroll
        // position. The answer CDRF_NOTIFYITEMDRAW is what brings the item stage below; without it
        // PaintRow would not run.
        FPaintFocusedRow = FocusedRowOf(FList);
        FPaintListHasFocus = GetFocus() == FList;
        FPaintTopRow = SendMessageW(FList, LVM_GETITEMCOUNT, 0, 0) > 0
                           ? static_cast<int>(SendMessageW(FList, LVM_GETTOPINDEX, 0, 0))
                           : -1;
        FPaintVisibleRows = VisibleRows();
        return CDRF_NOTIFYITEMDRAW;
    case CDDS_ITEMPREPAINT:
        PaintRow(aDraw.nmcd.hdc, static_cast<int>(aDraw.nmcd.dwItemSpec));
        // What the list draws next expects the plain colours.
        SetTextColor(aDraw.nmcd.hdc, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(aDraw.nmcd.hdc, GetSysColor(COLOR_WINDOW));
        return CDRF_SKIPDEFAULT;
    default:
        return CDRF_DODEFAULT;
    }
}

void TWordListView::PaintRow(HDC aDC, int aRow) {
    const TUnknownWordSortedList& words = FModel.UnknownWords();
    const TUnknownWord* word = aRow >= 0 && aRow < words.Count() ? words[aRow] : nullptr;
    TPaintState state;
    state.Selected =
        (SendMessageW(FList, LVM_GETITEMSTATE, static_cast<WPARAM>(aRow), LVIS_SELECTED) & LVIS_SELECTED) != 0;
    state.Focused = aRow == FPaintFocusedRow;
    state.ListHasFocus = FPaintListHasFocus;
    state.SortColumn = FModel.SortColumn();
    state.BitsPerPixel = FBitsPerPixel;
    const int position = FHooks.InstancePosition ? FHooks.InstancePosition() : 0;

    RECT bounds{};
    // The message takes the wanted kind of rectangle in the left field and overwrites it with the
    // result.
    bounds.left = LVIR_BOUNDS;
    if (!SendMessageW(FList, LVM_GETITEMRECT, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&bounds))) return;
    const TSelectedFont listFont(aDC, FFont);
    SetBkMode(aDC, TRANSPARENT);
    const int padding = FScale(kCellPadding);

    // Word
    RECT cell = bounds;
    // The cells are laid side by side in index order, each starting at the right edge of the one
    // before. This fits the screen because the styles set in the constructor do not let the user
    // drag columns into another order.
    cell.right = cell.left + ColumnWidth(FList, 0);
    TCellColours colours = CellColours(TWordListCell::Word, state);
    Fill(aDC, cell, ColourOf(colours.Back));
    SetTextColor(aDC, ColourOf(colours.Text));
    RECT text{cell.left + padding, cell.top, cell.right - padding, cell.bottom};
    DrawLine(aDC, word != nullptr ? std::u16string_view(word->Text()) : u"???", text, TAlign::Left, true);

    // Instances
    cell.left = cell.right;
    cell.right = cell.left + ColumnWidth(FList, 1);
    colours = CellColours(TWordListCell::Instances, state);
    Fill(aDC, cell, ColourOf(colours.Back));
    SetTextColor(aDC, ColourOf(colours.Text));
    text = {cell.left + padding, cell.top, cell.right - padding, cell.bottom};
    const int count = word != nullptr ? static_cast<int>(word->Data().size()) : 0;
    if (state.Focused && word != nullptr) {
        const std::u16string of = InstanceOfCount(position, count);
        // Measured in the list's font. If "n of m" does not fit, it is drawn in the smaller font
        // and 2 design pixels lower; if it still does not fit there, DrawLine cuts it with an
        // ellipsis.
        const bool tooWide = TextWidth(aDC, of) > text.right - text.left;
        const TSelectedFont smaller(aDC, tooWide ? FSmallerFont.get() : nullptr);
        if (tooWide) OffsetRect(&text, 0, FScale(2));
        DrawLine(aDC, of, text, TAlign::Right, true);
    } else {
        const std::string digits = std::to_string(count);
        DrawLine(aDC, std::u16string(digits.begin(), digits.end()), text, TAlign::Right, true);
    }

    // Sample
    cell.left = cell.right;
    cell.right = std::max(cell.left, static_cast<LONG>(cell.left + ColumnWidth(FList, 2)));
    colours = CellColours(TWordListCell::Sample, state);
    Fill(aDC, cell, ColourOf(colours.Back));
    SetTextColor(aDC, ColourOf(colours.Text));
    // Moved only after the fill, so the cell's colour also covers the padding.
    cell.left += FScale(kSamplePadding);
    if (word == nullptr) return;
    const TSegmentData* segment = SampleSegment(*word, state.Focused, position);
    const std::u16string_view target = segment != nullptr ? std::u16string_view(segment->Target()) : u"";
    const TSample sample = BuildSample(target, word->Text(), cell.right - cell.left,
                                       [aDC](std::u16string_view aText) { return TextWidth(aDC, aText); });
    // Without a positive Start the sample is drawn as one plain piece, with no highlighted word
    // and no hot rectangle for the tip.
    if (sample.Start <= 0) {
        DrawLine(aDC, WithDots(sample.LeadingDots, sample.Window, sample.TrailingDots), cell, TAlign::Left, true);
        return;
    }
    // The sample is drawn in three pieces, each starting where the last one ended: if the text
    // before the word is 40 pixels wide, the word starts 40 further right.
    cell.left += DrawLine(aDC, WithDots(sample.LeadingDots, sample.Before(), false), cell, TAlign::Left);
    if (cell.left >= cell.right) return;  // the word is beyond the cell
    {
        // The inner scope puts the list's font back before the rest of the text is drawn. Opaque
        // mode is needed for the highlight colour to appear behind the letters. The hot rectangle
        // is given with 0 as its right edge, its width being passed separately, together with the
        // scroll position it was painted at.
        const TSelectedFont underlined(aDC, FUnderlinedFont.get());
        SetTextColor(aDC, ColourOf(colours.HighlightText));
        SetBkColor(aDC, ColourOf(colours.HighlightBack));
        SetBkMode(aDC, OPAQUE);
        const int wordWidth = DrawLine(aDC, sample.Word(), cell, TAlign::Left);
        FTip.AddHotRect(aRow, FPaintTopRow, FPaintVisibleRows, {cell.left, cell.top, 0, cell.bottom}, wordWidth);
        cell.left += wordWidth;
    }
    SetBkMode(aDC, TRANSPARENT);
    SetTextColor(aDC, ColourOf(colours.Text));
    DrawLine(aDC, WithDots(false, sample.After(), sample.TrailingDots), cell, TAlign::Left);
}

void TWordListView::OnInfoTip(NMLVGETINFOTIPW& aTip) {
    const std::u16string tip = FTip.InfoTip(RowText(aTip.iItem));
    if (aTip.pszText == nullptr || aTip.cchTextMax <= 0) return;
    lstrcpynW(aTip.pszText, Wide(tip).c_str(), aTip.cchTextMax);
}

LRESULT TWordListView::OnFindItem(const NMLVFINDITEMW& aFind) const {
    const LVFINDINFOW& find = aFind.lvfi;
    // Searches to the left and upwards are not answered; start and wrap do not matter.
    if (!(find.flags & (LVFI_STRING | LVFI_PARTIAL)) || find.psz == nullptr) return -1;
    if (find.vkDirection == VK_LEFT || find.vkDirection == VK_UP) return -1;
    return FindTypedRow(FModel.UnknownWords(), FModel.SortColumn(), Narrow(find.psz));
}

void TWordListView::OnColumnClick(int aColumn) {
    // The model gets the present selection before it sorts, so the rows marked again afterwards
    // belong to the words the user had selected and not to an older selection.
    HandSelectionToModel();
    if (!SortByClickedColumn(FModel, aColumn)) return;
    ShowRow(FModel.FocusedRow());
    InvalidateRect(FList, nullptr, FALSE);
}

LRESULT TWordListView::ListMessage(void* aSelf, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL,
                                   const ui::TControlSubclass& aNext) {
    auto* self = static_cast<TWordListView*>(aSelf);
    // The last message a window receives. Clearing FList here keeps the destructor, and the
    // methods that test it, from using a dead handle when the parent destroys the list first.
    if (aMsg == WM_NCDESTROY) {
        self->FList = nullptr;
        return aNext.CallNext(aWnd, aMsg, aW, aL);
    }
    try {
        if (aMsg == WM_MOUSEMOVE) self->FTip.MouseMove({GET_X_LPARAM(aL), GET_Y_LPARAM(aL)}, self->VisibleRows());
    } catch (...) {
        // The tip state stays as it was; the list still gets the message.
    }
    // The list handles the message before the header is looked at, so a double-click on a divider
    // has already had its effect. The refit is only flagged and left to OnIdle, outside the
    // header's own notification. Both the A and W codes are tested because the header may send
    // either form.
    const LRESULT result = aNext.CallNext(aWnd, aMsg, aW, aL);
    if (aMsg == WM_NOTIFY) {
        const auto* header = reinterpret_cast<const NMHDR*>(aL);
        const HWND listHeader = reinterpret_cast<HWND>(SendMessageW(aWnd, LVM_GETHEADER, 0, 0));
        if (header->hwndFrom == listHeader &&
            (header->code == HDN_ENDTRACKW || header->code == HDN_ENDTRACKA || header->code == HDN_DIVIDERDBLCLICKW ||
             header->code == HDN_DIVIDERDBLCLICKA))
            self->FDoListResize = true;
    }
    return result;
}

}  // namespace tivrel
