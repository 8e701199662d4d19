// The word list on screen, hosted in a plain parent window that forwards the
// list's notifications and the model's reports as the review window does;
// driven by messages as a user would drive it.
#include "review/win32/word_list_view.h"

#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "progress/window_shot_win32.h"
#include "quiet_view.h"
#include "list_view_cells_win32.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::Segments;
using word_list_controls::idWordList;

// The first suggestion is built from the word asked for, so a tip shows which word was looked up.
// The second has a space and is there to be dropped from the tip.
class SuggestingSpeller : public FakeSpeller {
public:
    int GetSuggestions(const std::u16string& aWord, TStringArray& aSuggestions) override {
        aSuggestions = {aWord + u"a", u"two words"};
        return 2;
    }
};

// What the review window does with the model's word-list reports.
class TForwardingView : public testing::TQuietView {
public:
    // Used without a null check, so it must be set before the model is given this view.
    TWordListView* List = nullptr;
    void BeginUpdateWordList() override { List->BeginUpdate(); }
    void EndUpdateWordList() override { List->EndUpdate(); }
    void WordListChanged() override { List->RowsChanged(); }
    void ShowWordRow(int aRow) override { List->ShowRow(aRow); }
    void RelayoutWordList() override { List->Relayout(); }
};

// The parent window: forwards the list's notifications.
class THost {
public:
    // The window gets this object as its creation parameter. List is still null while the window
    // is being created, so notifications arriving then go to the default handling.
    THost() : FClass(L"TivrelWordListTestHost", ui::GuardedWindowProc<THost>, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
        Form = CreateWindowExW(0, FClass.Name(), L"Word list", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 20, 20, 640, 300,
                               nullptr, nullptr, ui::ThisModule(), this);
    }
    // Runs before FClass is destroyed, so the window is gone before its class is. Form is null if
    // the window has already been destroyed, which avoids destroying it twice.
    ~THost() {
        if (Form != nullptr) DestroyWindow(Form);
    }
    // The list's answer to a notification is the return value of WM_NOTIFY, for example the row
    // found for a typed text, so it has to be passed back unchanged. Notifications from other
    // windows, or while no list is set, get the default handling.
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
        if (aMsg == WM_NOTIFY && List != nullptr) {
            auto* header = reinterpret_cast<NMHDR*>(aL);
            if (header->hwndFrom == List->Handle()) return List->OnNotify(*header);
        }
        return DefWindowProcW(aWnd, aMsg, aW, aL);
    }
    void WindowDestroyed() { Form = nullptr; }

    HWND Form = nullptr;
    TWordListView* List = nullptr;

private:
    ui::TWindowClass FClass;
};

using testing::CellOf;

// The mask picks the state bits to change and leaves the others alone. A row of -1 applies the
// change to all rows, which the tests use to clear the selection and focus.
void SetRowState(HWND aList, int aRow, UINT aMask, UINT aState) {
    LVITEMW item{};
    item.stateMask = aMask;
    item.state = aState;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

std::vector<std::wstring> SelectedWords(HWND aList) {
    std::vector<std::wstring> out;
    // The search begins after the given row, so -1 starts it at row 0 and each hit is the start
    // for the next. It ends when the control answers -1.
    for (int i = -1; (i = static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                           LVNI_SELECTED))) >= 0;)
        out.push_back(CellOf(aList, i, 0));
    return out;
}

// Gives -1 when no row has the focus.
int FocusedRow(HWND aList) {
    return static_cast<int>(SendMessageW(aList, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
}

int RowCount(HWND aList) { return static_cast<int>(SendMessageW(aList, LVM_GETITEMCOUNT, 0, 0)); }

int ColumnWidth(HWND aList, int aColumn) {
    return static_cast<int>(SendMessageW(aList, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(aColumn), 0));
}

int ClientWidth(HWND aWindow) {
    RECT r{};
    GetClientRect(aWindow, &r);
    return r.right;
}

// LVM_GETSUBITEMRECT reads its input from the rectangle it fills: the column from top and the kind
// of bounds from left. For column 0 the control returns the bounds of the whole row, so the right
// edge is cut back to the column's width.
RECT CellRect(HWND aList, int aRow, int aColumn) {
    RECT r{};
    r.top = aColumn;
    r.left = LVIR_BOUNDS;
    SendMessageW(aList, LVM_GETSUBITEMRECT, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&r));
    if (aColumn == 0) r.right = r.left + ColumnWidth(aList, 0);
    return r;
}

// RDW_UPDATENOW paints before the call returns, so the tests can look at the result without
// running a message loop.
void Paint(HWND aWindow) { RedrawWindow(aWindow, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); }

// Handles what is already queued and returns; it does not wait for messages that come later.
void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

// The pixels of a rectangle of the list as painted now.
std::vector<COLORREF> Pixels(HWND aList, RECT aRect) {
    // Painting first makes the pixels show the current state. They are collected line by line from
    // the top, so two results can be compared if they come from the same rectangle.
    Paint(aList);
    HDC dc = GetDC(aList);
    std::vector<COLORREF> out;
    for (int y = aRect.top; y < aRect.bottom; ++y)
        for (int x = aRect.left; x < aRect.right; ++x) out.push_back(GetPixel(dc, x, y));
    ReleaseDC(aList, dc);
    return out;
}

class WordListViewTest : public ::testing::Test {
protected:
    // Known words are not unknown words, so je and znano get no row in the list.
    void SetUp() override { speller->Known = {u"je", u"znano"}; }

    // The list over these segments' unknown words, sorted by word, row 0 selected.
    void Show(TSegmentDataList aSegments) {
        // The segments move into the fixture, which keeps them alive for as long as the model that
        // is initialized with them.
        segments = std::move(aSegments);
        TWordListHooks hooks;
        // The hooks read the fixture's fields at each call, so a test changes the instance
        // position or the time just by assigning to them.
        hooks.InstancePosition = [this] { return position; };
        hooks.DoubleClick = [this] { ++doubleClicks; };
        hooks.TickCount = [this] { return now; };
        list = std::make_unique<TWordListView>(host.Form, idWordList, model, hooks);
        // The host and the view must know the list before the model gets its view: from then on
        // Initialize, SpellCheck and SetSort can report to it, and the view would use a null
        // pointer.
        host.List = list.get();
        view.List = list.get();
        model.SetView(&view);
        model.Initialize(options, segments, confirmed, discarded, speller);
        model.SpellCheck(false);
        model.SetSort(TReviewModel::LsWord, false);
        list->Place(4, 4, 600, 240);
        ShowWindow(host.Form, SW_SHOWNA);
        // The idle update fits the columns to the list's width, and the paint after it draws the
        // rows, so tests start from a settled list.
        list->OnIdle();
        Pump();
        Paint(List());
    }
    // The fixture's members are destroyed after this, the list first. Detaching both here keeps
    // the model from reporting to a list that is gone, and the host from passing on notifications
    // that the list's window sends while it is being destroyed.
    void TearDown() override {
        model.SetView(nullptr);
        host.List = nullptr;
    }
    HWND List() const { return list->Handle(); }
    int RowOf(const std::u16string& aWord) const { return model.UnknownWords().IndexOfText(aWord); }
    void ClickHeader(int aColumn) {
        // The header is a window of its own inside the list, so the clicks go to it, in its own
        // coordinates. Pressing and releasing at the middle of the item keeps clear of the
        // dividers, where the same messages would resize a column.
        HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
        RECT item{};
        SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(aColumn), reinterpret_cast<LPARAM>(&item));
        const LPARAM at = MAKELPARAM((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, at);
        SendMessageW(header, WM_LBUTTONUP, 0, at);
        Pump();
    }
    void Type(const wchar_t* aText) {
        Sleep(600);  // a new search, not the continuation of the last one
        // The list gathers the characters into a search text itself and asks its parent for the
        // matching row after each one.
        for (const wchar_t* c = aText; *c; ++c) SendMessageW(List(), WM_CHAR, *c, 1);
        Pump();
    }
    // Sends the parent the same notification the control would, which lets a test choose flags and
    // direction that typing cannot produce. The result is the row found, or -1.
    LRESULT Find(const wchar_t* aTyped, UINT aFlags = LVFI_PARTIAL | LVFI_WRAP, UINT aDirection = 0) {
        NMLVFINDITEMW find{};
        find.hdr.hwndFrom = List();
        find.hdr.idFrom = idWordList;
        find.hdr.code = LVN_ODFINDITEMW;
        // Row 2 lies after row 1, which two of the wrapping searches are expected to find, so the
        // search must also cover rows above the start.
        find.iStart = 2;
        find.lvfi.flags = aFlags;
        find.lvfi.psz = aTyped;
        find.lvfi.vkDirection = aDirection;
        return SendMessageW(host.Form, WM_NOTIFY, idWordList, reinterpret_cast<LPARAM>(&find));
    }

    THost host;
    std::shared_ptr<SuggestingSpeller> speller = std::make_shared<SuggestingSpeller>();
    TSegmentDataList segments;
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    TReviewModel model;
    TForwardingView view;
    // Declared after the host, model and view, so the list is destroyed while all three still
    // exist.
    std::unique_ptr<TWordListView> list;
    int position = 0;
    int doubleClicks = 0;
    std::uint32_t now = 5000;
};

// Sorted by word the rows are alpha 0, beograd 1, deset 2, zeta 3; sorted by count they are alpha,
// zeta, beograd, deset. The tests' row numbers rest on this. The word je is known and gets no row.
TSegmentDataList FourWords() {
    // alpha 1, beograd 3, deset 10, zeta 2
    return Segments({u"beograd alpha zeta", u"beograd je zeta", u"beograd", u"deset deset deset deset deset",
                     u"deset deset deset deset deset"});
}

TEST_F(WordListViewTest, RowsComeFromTheModelThroughTheOwnerDataCallback) {
    Show(FourWords());
    ASSERT_EQ(RowCount(List()), 4);
    const std::vector<std::pair<std::wstring, std::wstring>> rows = {
        {L"alpha", L"1"}, {L"beograd", L"3"}, {L"deset", L"10"}, {L"zeta", L"2"}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(CellOf(List(), i, 0), rows[static_cast<std::size_t>(i)].first);
        EXPECT_EQ(CellOf(List(), i, 1), rows[static_cast<std::size_t>(i)].second);
        EXPECT_EQ(CellOf(List(), i, 2), L"");  // painted, no text
    }
    // A row the list asks for while the count is changing.
    wchar_t buffer[32] = L"x";
    NMLVDISPINFOW info{};
    info.hdr = {List(), static_cast<UINT_PTR>(idWordList), LVN_GETDISPINFOW};
    info.item.mask = LVIF_TEXT;
    info.item.iItem = 4;
    info.item.pszText = buffer;
    info.item.cchTextMax = 32;
    for (int column = 0; column < 2; ++column) {
        info.item.iSubItem = column;
        list->OnNotify(info.hdr);
        EXPECT_EQ(std::wstring(buffer), column == 0 ? L"???" : L"0");
    }
    // Within an update of the model the rows are shown once, at its end.
    list->BeginUpdate();
    model.MoveToExcluded(0);
    // The model has already lost alpha here, but the control keeps its old count until EndUpdate.
    // A row it asks for in between may no longer exist, which is the case tested above.
    EXPECT_EQ(RowCount(List()), 4);
    list->EndUpdate();
    EXPECT_EQ(RowCount(List()), 3);
    EXPECT_EQ(CellOf(List(), 0, 0), L"beograd");
    // The mask includes LVS_SINGLESEL while the expected value does not, so this also checks that
    // several rows can be selected.
    EXPECT_EQ(GetWindowLongW(List(), GWL_STYLE) & (LVS_OWNERDATA | LVS_SHOWSELALWAYS | LVS_SINGLESEL),
              LVS_OWNERDATA | LVS_SHOWSELALWAYS);
}

// An owner-data list keeps the selection and focus by row number, so after a sort the view has to
// set them again on the rows the words moved to. The steps build on each other, and the click on
// column 2 leaves the order of the step before.
TEST_F(WordListViewTest, HeaderClicksSortAndToggleKeepingSelectionAndFocus) {
    Show(FourWords());
    // Show leaves row 0 selected, so everything is cleared before the test makes its own
    // selection.
    SetRowState(List(), -1, LVIS_SELECTED | LVIS_FOCUSED, 0);
    SetRowState(List(), RowOf(u"zeta"), LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    SetRowState(List(), RowOf(u"alpha"), LVIS_SELECTED, LVIS_SELECTED);
    struct TStep {
        int column;
        std::vector<std::wstring> order;
    } steps[] = {
        {1, {L"alpha", L"zeta", L"beograd", L"deset"}},
        {1, {L"deset", L"beograd", L"zeta", L"alpha"}},
        {0, {L"alpha", L"beograd", L"deset", L"zeta"}},
        {0, {L"zeta", L"deset", L"beograd", L"alpha"}},
        {2, {L"zeta", L"deset", L"beograd", L"alpha"}},
    };
    for (const TStep& s : steps) {
        ClickHeader(s.column);
        std::vector<std::wstring> order;
        for (int i = 0; i < RowCount(List()); ++i) order.push_back(CellOf(List(), i, 0));
        EXPECT_EQ(order, s.order) << "column " << s.column;
        std::vector<std::wstring> selected = SelectedWords(List());
        // The selected words come back in row order, which changes with every step, so they are
        // sorted for the comparison.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<std::wstring>{L"alpha", L"zeta"}));
        EXPECT_EQ(CellOf(List(), FocusedRow(List()), 0), L"zeta");
    }
}

TEST_F(WordListViewTest, TypingFindsTheRowByPrefixOrByCount) {
    Show(FourWords());
    SetFocus(List());
    Type(L"ze");
    EXPECT_EQ(FocusedRow(List()), RowOf(u"zeta"));
    Type(L"q");  // no word starts so: the focus stays (it used to jump to row 0)
    EXPECT_EQ(FocusedRow(List()), RowOf(u"zeta"));
    model.SetSort(TReviewModel::LsCount, false);
    // The list asks after each character. "1" alone fits alpha at row 0, and the full "10" then
    // has to move on to deset at row 3.
    Type(L"10");  // the last row
    EXPECT_EQ(FocusedRow(List()), 3);
    EXPECT_EQ(CellOf(List(), 3, 0), L"deset");

    // A search with direction up or left finds nothing, while down, right and no direction do find
    // a row. LVFI_PARAM asks for a row by its data and not by text, so it gets -1 although alpha
    // starts with the typed "a".
    struct TCase {
        TReviewModel::TSortColumn sort;
        const wchar_t* typed;
        UINT flags, direction;
        LRESULT row;
    } cases[] = {
        {TReviewModel::LsCount, L"2", LVFI_PARTIAL | LVFI_WRAP, 0, 1},
        {TReviewModel::LsCount, L"10", LVFI_STRING, VK_DOWN, 3},
        {TReviewModel::LsCount, L"10", LVFI_STRING, VK_RIGHT, 3},
        {TReviewModel::LsCount, L"10", LVFI_STRING, VK_UP, -1},
        {TReviewModel::LsCount, L"10", LVFI_STRING, VK_LEFT, -1},
        {TReviewModel::LsCount, L"4", LVFI_STRING, 0, -1},
        {TReviewModel::LsWord, L"BEO", LVFI_PARTIAL | LVFI_WRAP, 0, 1},
        {TReviewModel::LsWord, L"zeta", LVFI_STRING, 0, 3},
        {TReviewModel::LsWord, L"x", LVFI_STRING, 0, -1},
        {TReviewModel::LsWord, L"a", LVFI_PARAM, 0, -1},
    };
    for (const TCase& c : cases) {
        model.SetSort(c.sort, false);
        EXPECT_EQ(Find(c.typed, c.flags, c.direction), c.row) << c.typed << " " << c.direction;
    }
}

TEST_F(WordListViewTest, SampleColumnTakesTheRemainingWidthAndOthersKeepTheirMinimum) {
    Show(FourWords());
    auto total = [this] { return ColumnWidth(List(), 0) + ColumnWidth(List(), 1) + ColumnWidth(List(), 2); };
    EXPECT_EQ(total(), ClientWidth(List()));
    // The width is defined at 96 dpi and scaled, so at 144 dpi it is 150 pixels. The minimum of 60
    // further down scales the same way, to 90.
    EXPECT_EQ(ColumnWidth(List(), 0), MulDiv(100, ui::TDpiScale().Dpi(), 96));

    // The user drags the Word column's divider far to the left.
    HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
    RECT item{};
    SendMessageW(header, HDM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&item));
    const int y = (item.top + item.bottom) / 2;
    // One pixel inside the item's right edge is where the header takes a press as grabbing the
    // divider. Dragging to 10 pixels from the left edge asks for a width well below the minimum.
    SendMessageW(header, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(item.right - 1, y));
    SendMessageW(header, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(item.left + 10, y));
    SendMessageW(header, WM_LBUTTONUP, 0, MAKELPARAM(item.left + 10, y));
    Pump();
    list->OnIdle();
    EXPECT_EQ(ColumnWidth(List(), 0), MulDiv(60, ui::TDpiScale().Dpi(), 96));
    EXPECT_EQ(total(), ClientWidth(List()));

    // The parent resizes the list itself: the next idle update re-fits.
    SetWindowPos(List(), nullptr, 0, 0, 400, 200, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_NE(total(), ClientWidth(List()));
    list->OnIdle();
    EXPECT_EQ(total(), ClientWidth(List()));
}

TEST_F(WordListViewTest, WordAndInstancesShowTheirCaptionsWholeAtEveryFontSize) {
    Show(FourWords());
    HWND header = reinterpret_cast<HWND>(SendMessageW(List(), LVM_GETHEADER, 0, 0));
    // A header item's text keeps three edge widths from either side; a
    // caption wider than what is left is cut.
    const int margins = 6 * GetSystemMetrics(SM_CXEDGE);
    const wchar_t* const captions[] = {L"Word", L"Instances"};
    // Every font is kept until the end, because the control uses the handle without owning it and
    // the first font is set again below.
    std::vector<std::unique_ptr<ui::TFont>> fonts;  // the list keeps using the last one
    for (int size = TReviewModel::kMinFontSize; size <= TReviewModel::kMaxFontSize; ++size) {
        fonts.push_back(std::make_unique<ui::TFont>(L"Segoe UI", size));
        list->SetFont(fonts.back()->Handle());
        for (int column = 0; column < 2; ++column) {
            RECT item{};
            SendMessageW(header, HDM_GETITEMRECT, static_cast<WPARAM>(column), reinterpret_cast<LPARAM>(&item));
            EXPECT_GE(item.right - item.left - margins, ui::TextExtent(fonts.back()->Handle(), captions[column]).cx)
                << "column " << column << " at " << size << " points";
        }
    }
    // Back to the smallest size, and a column the user widened: no column shrinks.
    const int word = ColumnWidth(List(), 0);
    ListView_SetColumnWidth(List(), 1, 300);
    list->SetFont(fonts.front()->Handle());
    EXPECT_EQ(ColumnWidth(List(), 0), word);
    EXPECT_EQ(ColumnWidth(List(), 1), 300);
    list->OnIdle();
    EXPECT_EQ(ColumnWidth(List(), 0) + ColumnWidth(List(), 1) + ColumnWidth(List(), 2), ClientWidth(List()));
}

TEST_F(WordListViewTest, FocusedRowShowsTheCounterPositionAndTheUnderlinedWordTipsSuggestions) {
    Show(FourWords());
    const int beograd = RowOf(u"beograd");
    SetRowState(List(), -1, LVIS_SELECTED | LVIS_FOCUSED, 0);
    SetRowState(List(), beograd, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    // Both rectangles are in the Instances column, one in the focused row and one in another, so
    // the comparison shows that the position is drawn in the first and leaves the second alone.
    const RECT instances = CellRect(List(), beograd, 1);
    const RECT other = CellRect(List(), RowOf(u"zeta"), 1);
    position = 1;
    const std::vector<COLORREF> first = Pixels(List(), instances);
    const std::vector<COLORREF> otherFirst = Pixels(List(), other);
    // The list reads the position through its hook when it paints, so changing it does not redraw
    // anything. InstanceChanged is what tells the list.
    position = 2;
    list->InstanceChanged();
    EXPECT_NE(Pixels(List(), instances), first);       // "2 of 3" in place of "1 of 3"
    EXPECT_EQ(Pixels(List(), other), otherFirst);      // a plain count elsewhere
    testing::SaveWindowShot(host.Form, "word_list");
    SetForegroundWindow(host.Form);
    SetFocus(List());
    testing::SaveWindowShot(host.Form, "word_list_focused");

    // The sample of beograd's second instance begins with the word itself.
    const RECT sample = CellRect(List(), beograd, 2);
    const int y = (sample.top + sample.bottom) / 2;
    NMLVGETINFOTIPW tip{};
    wchar_t text[INFOTIPSIZE] = L"";
    tip.hdr = {List(), static_cast<UINT_PTR>(idWordList), LVN_GETINFOTIPW};
    tip.pszText = text;
    tip.cchTextMax = INFOTIPSIZE;
    tip.iItem = beograd;
    // The area of the underlined word is recorded while the row is painted, so the move has to
    // follow the paints above. Four pixels from the column's left edge is on the word, because
    // this sample begins with it.
    SendMessageW(List(), WM_MOUSEMOVE, 0, MAKELPARAM(sample.left + 4, y));
    list->OnNotify(tip.hdr);
    EXPECT_EQ(std::wstring(text), L"Suggestions for \"beograd\":\r\nbeograda");
    now += 3000;
    // The buffer still holds the first tip's text, so this also checks that an ended tip writes an
    // empty text and does not leave the buffer as it was.
    list->OnNotify(tip.hdr);
    EXPECT_EQ(std::wstring(text), L"");
    // Beside the word: no tip.
    SendMessageW(List(), WM_MOUSEMOVE, 0, MAKELPARAM(sample.right - 2, y));
    list->OnNotify(tip.hdr);
    EXPECT_EQ(std::wstring(text), L"");
}

// Moving the focus alone, as from the keyboard, leaves a row focused but not selected. The idle
// update repairs this if at most one row is selected, by making the focused row the selection.
TEST_F(WordListViewTest, ALoneFocusedRowBecomesSelectedAndDoubleClickRunsTheCommand) {
    Show(FourWords());
    SetRowState(List(), -1, LVIS_SELECTED | LVIS_FOCUSED, 0);
    SetRowState(List(), 2, LVIS_FOCUSED, LVIS_FOCUSED);
    list->OnIdle();
    EXPECT_EQ(SelectedWords(List()), std::vector<std::wstring>{L"deset"});
    // The one row selected before gives way to the focused one.
    SetRowState(List(), 3, LVIS_FOCUSED, LVIS_FOCUSED);
    list->OnIdle();
    EXPECT_EQ(SelectedWords(List()), std::vector<std::wstring>{L"zeta"});
    SetRowState(List(), 2, LVIS_FOCUSED, LVIS_FOCUSED);
    list->OnIdle();
    EXPECT_EQ(SelectedWords(List()), std::vector<std::wstring>{L"deset"});
    // Two selected rows stay as they are.
    SetRowState(List(), 0, LVIS_SELECTED, LVIS_SELECTED);
    // Rows 0 and 2 are selected now, so the focus on row 1 must not replace them. The model is
    // then given exactly this: rows 0 and 2 selected, row 1 focused.
    SetRowState(List(), 1, LVIS_FOCUSED, LVIS_FOCUSED);
    list->OnIdle();
    EXPECT_EQ(SelectedWords(List()), (std::vector<std::wstring>{L"alpha", L"deset"}));
    // Copies the control's selected rows and focused row into the model, which is where the next
    // two checks read them.
    list->HandSelectionToModel();
    EXPECT_EQ(model.SelectedRows(), (std::vector<int>{0, 2}));
    EXPECT_EQ(model.FocusedRow(), 1);

    const RECT cell = CellRect(List(), 0, 0);
    const LPARAM at = MAKELPARAM(cell.left + 5, (cell.top + cell.bottom) / 2);
    // Windows sends a double click as down, up, double click, up. The command must run once for
    // the whole sequence, not for the first click as well.
    SendMessageW(List(), WM_LBUTTONDOWN, MK_LBUTTON, at);
    SendMessageW(List(), WM_LBUTTONUP, 0, at);
    SendMessageW(List(), WM_LBUTTONDBLCLK, MK_LBUTTON, at);
    SendMessageW(List(), WM_LBUTTONUP, 0, at);
    Pump();
    EXPECT_EQ(doubleClicks, 1);
}

TEST_F(WordListViewTest, HostileTextsPaintAndScroll) {
    // A 1 MB segment, a 10,000-character word, lone surrogates, NULs, marks.
    std::u16string huge = u"pocetak ";
    // 170,000 times 6 characters gives 1,020,000 code units in one segment. The repeated word is
    // known, so the length weighs on the sample text without adding rows.
    for (int i = 0; i < 170000; ++i) huge += u"znano ";
    huge += u"kraj";
    const std::u16string longWord(10000, u'ш');
    // Built from a list of code units, so the NUL is a character inside the string and does not
    // end it.
    const std::u16string odd{u'a', 0xD800, u'b', u' ', u'c', 0, u'd', u' ', 0x200F, 0x05D0, 0x05D1, 0x200E, u' ',
                             u'x', 0xDC00, u' ', u'e', 0x0301, 0x0301, 0x0301, u' ', 0xDBFF};
    TSegmentDataList list;
    list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(1), u"", huge));
    list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(2), u"", u"prije " + longWord + u" poslije"));
    list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(3), u"", odd));
    // These segments add enough rows to make the list scroll. The cut at 200 falls after a whole
    // word, 8 + 32 * 6 = 200, so no fragment becomes a word of its own; the endings run through
    // the 26 letters.
    for (int i = 0; i < 60; ++i)
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(10 + i), u"",
                                                      huge.substr(0, 200) + u" red" + std::u16string(1, u'a' + i % 26)));
    Show(std::move(list));
    ASSERT_GT(RowCount(List()), 10);
    EXPECT_EQ(CellOf(List(), RowOf(longWord), 0).size(), 511u);  // as much as the caller's buffer holds
    // A list paints just the rows in view, so each row is focused, scrolled into view and painted
    // in turn; otherwise many of the texts would never be drawn. The position is 1 so that the
    // focused row takes the path that draws the counter.
    for (int i = 0; i < RowCount(List()); ++i) {
        SetRowState(List(), i, LVIS_FOCUSED | LVIS_SELECTED, LVIS_FOCUSED | LVIS_SELECTED);
        SendMessageW(List(), LVM_ENSUREVISIBLE, static_cast<WPARAM>(i), FALSE);
        position = 1;
        Paint(List());
    }
    // A large negative distance scrolls back to the top, where the rows are painted once more with
    // the selection left by the loop.
    SendMessageW(List(), LVM_SCROLL, 0, -10000);
    Paint(List());
    testing::SaveWindowShot(host.Form, "word_list_hostile");
    // The real check is that the painting and scrolling above came through; this confirms that the
    // window is still there.
    EXPECT_TRUE(IsWindow(List()));
}

}  // namespace
}  // namespace tivrel
