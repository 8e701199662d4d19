#include "review/win32/review_window.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/system.h"
#include "platform/win32/wide.h"
#include "review/win32/review_control_ids.h"

namespace tivrel {

using namespace review_controls;
using platform::detail::Wide;

namespace {

constexpr wchar_t kDefaultCaption[] = L"Qelmar Tivrel Spell Checker";
constexpr int kSampleLength = 260;

// The first segment of the word in plain text, on one line.
std::wstring SampleOf(const TUnknownWord& aWord) {
    for (const TSegmentData* segment : aWord.Data()) {
        if (segment == nullptr) continue;
        std::wstring text = Wide(std::u16string_view(segment->Target()).substr(0, kSampleLength));
        for (wchar_t& c : text)
            if (c < L' ') c = L' ';
        return text;
    }
    return {};
}

void SetRowState(HWND aList, int aRow, UINT aMask, UINT aState) {
    LVITEMW item{};
    item.stateMask = aMask;
    item.state = aState;
    SendMessageW(aList, LVM_SETITEMSTATE, static_cast<WPARAM>(aRow), reinterpret_cast<LPARAM>(&item));
}

}  // namespace

std::wstring ReviewDialogCaption() {
    const std::wstring path = Wide(platform::OwnModuleFileName());
    if (path.empty()) return kDefaultCaption;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path.c_str(), &ignored);
    if (size == 0) return kDefaultCaption;
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(path.c_str(), 0, size, info.data())) return kDefaultCaption;
    struct TTranslation {
        WORD language, codePage;
    };
    TTranslation* translations = nullptr;
    UINT bytes = 0;
    if (!VerQueryValueW(info.data(), L"\\VarFileInfo\\Translation", reinterpret_cast<void**>(&translations),
                        &bytes) ||
        bytes < sizeof(TTranslation))
        return kDefaultCaption;
    wchar_t query[64];
    wsprintfW(query, L"\\StringFileInfo\\%04x%04x\\FileDescription", translations[0].language,
              translations[0].codePage);
    wchar_t* description = nullptr;
    UINT chars = 0;
    if (!VerQueryValueW(info.data(), query, reinterpret_cast<void**>(&description), &chars) || chars == 0 ||
        description == nullptr || description[0] == L'\0')
        return kDefaultCaption;
    return description;
}

TReviewWindow::TReviewWindow(TReviewModel& aModel, HWND aOwner)
    : FModel(aModel),
      FOwner(aOwner),
      FFont(L"Tahoma", 8),
      FArrowFont(L"Arial", 19, ui::TFont::Unit::DesignPixels),
      FMenuArrowFont(L"Arial", 8, ui::TFont::Unit::DesignPixels),
      FClass(kFormClassName, ui::GuardedWindowProc<TReviewWindow>, GetSysColorBrush(COLOR_BTNFACE),
             LoadIconW(nullptr, IDI_APPLICATION)) {
    ui::InitCommonControlClasses(ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES);
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    // Four fifths of the desktop, all monitors together, centred over the owner.
    const int width = std::max(FScale(kMinWidth), MulDiv(GetSystemMetrics(SM_CXVIRTUALSCREEN), 4, 5));
    const int height = std::max(FScale(kMinHeight), MulDiv(GetSystemMetrics(SM_CYVIRTUALSCREEN), 4, 5));
    RECT over{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    over.right = over.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    over.bottom = over.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (FOwner != nullptr) GetWindowRect(FOwner, &over);
    const int left = over.left + (over.right - over.left - width) / 2;
    const int top = over.top + (over.bottom - over.top - height) / 2;
    const std::wstring caption = ReviewDialogCaption();
    FForm = CreateWindowExW(exStyle, kFormClassName, caption.c_str(), style, left, top, width, height, FOwner,
                            nullptr, ui::ThisModule(), this);
    if (FForm == nullptr) return;
    CreateControls();
    Layout();
    UpdateExcludedLabel();
}

TReviewWindow::~TReviewWindow() {
    if (FForm != nullptr) DestroyWindow(FForm);
}

void TReviewWindow::CreateControls() {
    const ui::TDpiScale& s = FScale;
    const HFONT font = FFont.Handle();
    FWordListLabel = ui::CreateControl(FForm, WC_STATICW, L"&Unknown Words", SS_LEFT, 0, s(8), s(32), s(120), s(15),
                                       idWordListLabel, font);
    FWordListView = ui::CreateControl(FForm, WC_LISTVIEWW, L"",
                                      WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                                      s(5), s(50), s(393), s(264), idWordListView, font);
    SendMessageW(FWordListView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
                 LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
    struct TColumn {
        const wchar_t* caption;
        int width, format;
    };
    const TColumn columns[] = {{L"Word", 150, LVCFMT_LEFT}, {L"Instances", 70, LVCFMT_RIGHT},
                               {L"Sample", 300, LVCFMT_LEFT}};
    for (int i = 0; i < 3; ++i) {
        LVCOLUMNW column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_FMT | LVCF_SUBITEM;
        column.pszText = const_cast<wchar_t*>(columns[i].caption);
        column.cx = s(columns[i].width);
        column.fmt = columns[i].format;
        column.iSubItem = i;
        SendMessageW(FWordListView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    FDiscardButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BA", WS_TABSTOP | BS_PUSHBUTTON, 0, s(404), s(48),
                                       s(25), s(25), idDiscardButton, FArrowFont.Handle());
    FDiscardMenuButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, s(428), s(48), s(17),
                                           s(25), idDiscardMenuButton, FMenuArrowFont.Handle());
    FAcceptButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25C4", WS_TABSTOP | BS_PUSHBUTTON, 0, s(404), s(80),
                                      s(25), s(25), idAcceptButton, FArrowFont.Handle());
    FAcceptMenuButton = ui::CreateControl(FForm, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, s(428), s(80), s(17),
                                          s(25), idAcceptMenuButton, FMenuArrowFont.Handle());
    FExcludedLabel = ui::CreateControl(FForm, WC_STATICW, L"&Discarded Words", SS_LEFT, 0, s(448), s(32), s(140),
                                       s(15), idExcludedLabel, font);
    FExcludedListBox = ui::CreateControl(FForm, WC_LISTBOXW, L"",
                                         WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                         WS_EX_CLIENTEDGE, s(448), s(50), s(140), s(264), idExcludedListBox, font);
    FOkButton = ui::CreateControl(FForm, WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, s(8), s(65), s(25),
                                  idOk, font);
    FCancelButton = ui::CreateControl(FForm, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, s(40), s(65),
                                      s(25), idCancel, font);
    FMainStatusBar =
        ui::CreateControl(FForm, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, 0, 0, 0, 0, 0, idMainStatusBar, font);
    FMainProgressBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, s(150), s(17), FForm,
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(idMainProgressBar)),
                                       ui::ThisModule(), nullptr);
}

void TReviewWindow::Layout() {
    if (FForm == nullptr) return;
    const ui::TDpiScale& s = FScale;
    RECT client;
    GetClientRect(FForm, &client);
    // The bar places itself along the bottom; its old grip must not stay painted.
    SendMessageW(FMainStatusBar, WM_SIZE, 0, 0);
    InvalidateRect(FMainStatusBar, nullptr, TRUE);
    const RECT status = ui::ChildRect(FForm, FMainStatusBar);
    const int statusHeight = status.bottom > status.top ? status.bottom - status.top : s(kStatusBarHeight);
    // The right panel holds the buttons; the word-list panel takes the rest
    // above the status bar (the instance panes will share it from below).
    const int panelWidth = client.right - s(kRightPanelWidth);
    const int panelHeight = client.bottom - statusHeight;
    const int buttonsLeft = panelWidth + s(8);
    ui::Place(FOkButton, buttonsLeft, s(8), s(65), s(25));
    ui::Place(FCancelButton, buttonsLeft, s(40), s(65), s(25));

    // Design: word list 5..398 and excluded list 448..588 in a panel 595 wide.
    const int listTop = s(50);
    const int listHeight = panelHeight - listTop - s(5);
    const int excludedLeft = panelWidth - s(147);
    ui::Place(FWordListView, s(5), listTop, excludedLeft - s(50) - s(5), listHeight);
    ui::Place(FDiscardButton, excludedLeft - s(44), listTop - s(2), s(25), s(25));
    ui::Place(FDiscardMenuButton, excludedLeft - s(20), listTop - s(2), s(17), s(25));
    ui::Place(FAcceptButton, excludedLeft - s(44), listTop + s(30), s(25), s(25));
    ui::Place(FAcceptMenuButton, excludedLeft - s(20), listTop + s(30), s(17), s(25));
    const RECT label = ui::ChildRect(FForm, FExcludedLabel);
    ui::Place(FExcludedLabel, excludedLeft, s(32), label.right - label.left, label.bottom - label.top);
    ui::Place(FExcludedListBox, excludedLeft, listTop, s(140), listHeight);
}

void TReviewWindow::UpdateExcludedLabel() {
    const bool discarding = FModel.WorkingMode() == wmDiscard;
    const wchar_t* full = discarding ? L"&False Alarms" : L"Real &Misspellings";
    const wchar_t* shorter = discarding ? L"&False Al." : L"&Misspellings";
    const RECT list = ui::ChildRect(FForm, FExcludedListBox);
    // The ampersand marks the accelerator and takes no room.
    auto width = [this](const wchar_t* aText) {
        std::wstring shown;
        for (const wchar_t* p = aText; *p; ++p)
            if (*p != L'&') shown.push_back(*p);
        return ui::TextExtent(FFont.Handle(), shown);
    };
    const wchar_t* text = width(full).cx > list.right - list.left ? shorter : full;
    const SIZE size = width(text);
    SetWindowTextW(FExcludedLabel, text);
    SetWindowPos(FExcludedLabel, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(FForm, nullptr, TRUE);
}

// --- what the model reports ---------------------------------------------------

void TReviewWindow::BeginUpdateWordList() {
    if (FWordListUpdates++ == 0) SendMessageW(FWordListView, WM_SETREDRAW, FALSE, 0);
}

void TReviewWindow::EndUpdateWordList() {
    if (--FWordListUpdates != 0) return;
    ShowWordRows();
    SendMessageW(FWordListView, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FWordListView, nullptr, TRUE);
}

void TReviewWindow::BeginUpdateExcluded() {
    if (FExcludedUpdates++ == 0) SendMessageW(FExcludedListBox, WM_SETREDRAW, FALSE, 0);
}

void TReviewWindow::EndUpdateExcluded() {
    if (--FExcludedUpdates != 0) return;
    SendMessageW(FExcludedListBox, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(FExcludedListBox, nullptr, TRUE);
}

void TReviewWindow::WordListChanged() {
    if (FHandingOver) return;
    FWordRowsStale = true;
    if (FWordListUpdates == 0) ShowWordRows();
}

void TReviewWindow::ShowWordRow(int aRow) {
    FRowToShow = aRow;
    if (FWordListUpdates == 0) ShowWordRows();
}

void TReviewWindow::ShowWordRows() {
    if (FWordRowsStale) {
        FWordRowsStale = false;
        SendMessageW(FWordListView, LVM_SETITEMCOUNT, static_cast<WPARAM>(FModel.UnknownWords().Count()),
                     LVSICF_NOSCROLL);
        SetRowState(FWordListView, -1, LVIS_SELECTED | LVIS_FOCUSED, 0);
        for (int row : FModel.SelectedRows()) SetRowState(FWordListView, row, LVIS_SELECTED, LVIS_SELECTED);
        const int focused = FModel.FocusedRow();
        if (focused >= 0) SetRowState(FWordListView, focused, LVIS_FOCUSED, LVIS_FOCUSED);
    }
    if (FRowToShow >= 0) {
        SendMessageW(FWordListView, LVM_ENSUREVISIBLE, static_cast<WPARAM>(FRowToShow), FALSE);
        FRowToShow = -1;
    }
}

void TReviewWindow::ExcludedInserted(int aIndex) {
    SendMessageW(FExcludedListBox, LB_INSERTSTRING, static_cast<WPARAM>(aIndex),
                 reinterpret_cast<LPARAM>(Wide(FModel.Excluded()[aIndex].Text).c_str()));
}

void TReviewWindow::ExcludedDeleted(int aIndex) {
    SendMessageW(FExcludedListBox, LB_DELETESTRING, static_cast<WPARAM>(aIndex), 0);
}

void TReviewWindow::ExcludedReset() {
    const TExcludedList& excluded = FModel.Excluded();
    SendMessageW(FExcludedListBox, LB_RESETCONTENT, 0, 0);
    SendMessageW(FExcludedListBox, LB_INITSTORAGE, static_cast<WPARAM>(excluded.Count()),
                 static_cast<LPARAM>(excluded.Count()) * 16);
    for (int i = 0; i < excluded.Count(); ++i)
        SendMessageW(FExcludedListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(excluded[i].Text).c_str()));
    ExcludedSelectionChanged(-1);
}

void TReviewWindow::ExcludedSelectionChanged(int aIndex) {
    if (FHandingOver) return;
    const TExcludedList& excluded = FModel.Excluded();
    if (aIndex >= 0) {
        if (aIndex < excluded.Count())
            SendMessageW(FExcludedListBox, LB_SETSEL, excluded[aIndex].Selected, static_cast<LPARAM>(aIndex));
        return;
    }
    SendMessageW(FExcludedListBox, LB_SETSEL, FALSE, -1);
    for (int i = 0; i < excluded.Count(); ++i)
        if (excluded[i].Selected) SendMessageW(FExcludedListBox, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
}

void TReviewWindow::StatusTextChanged() {
    SendMessageW(FMainStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(Wide(FModel.StatusText()).c_str()));
}

void TReviewWindow::RelayoutWordList() {
    ShowWordRows();  // the fit needs the rows
    // Instances and Sample keep their widths; Word takes what its texts need.
    SendMessageW(FWordListView, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void TReviewWindow::WorkingModeChanged() { UpdateExcludedLabel(); }

void TReviewWindow::SpellerOptionsChanged() {}  // the window has no options frame yet

void TReviewWindow::ShowOwnProgress(int aMaximum) {
    const RECT status = ui::ChildRect(FForm, FMainStatusBar);
    const int width = status.right - status.left;
    const int height = status.bottom - status.top;
    SetWindowPos(FMainProgressBar, HWND_TOP, status.left + 1, status.top + 2, width * 2 / 3, height - 2,
                 SWP_NOACTIVATE);
    SendMessageW(FMainProgressBar, PBM_SETRANGE32, 0, aMaximum);
    SendMessageW(FMainProgressBar, PBM_SETPOS, 0, 0);
    ShowWindow(FMainProgressBar, SW_SHOWNA);
    UpdateWindow(FMainProgressBar);
}

void TReviewWindow::SetOwnProgress(int aPosition) {
    SendMessageW(FMainProgressBar, PBM_SETPOS, static_cast<WPARAM>(aPosition), 0);
    UpdateWindow(FMainProgressBar);
}

void TReviewWindow::HideOwnProgress() { ShowWindow(FMainProgressBar, SW_HIDE); }

// --- what the user does ---------------------------------------------------------

void TReviewWindow::HandSelectionToModel() {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessageW(FWordListView, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                           LVNI_SELECTED))) >= 0;)
        rows.push_back(i);
    const int focused =
        static_cast<int>(SendMessageW(FWordListView, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    std::vector<int> entries;
    const int count = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELCOUNT, 0, 0));
    if (count > 0) {
        entries.resize(static_cast<std::size_t>(count));
        const int got = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETSELITEMS, static_cast<WPARAM>(count),
                                                      reinterpret_cast<LPARAM>(entries.data())));
        entries.resize(static_cast<std::size_t>(std::max(got, 0)));
    }
    // The controls show this already: the model's echo is not shown again.
    struct THandingOver {
        bool& flag;
        explicit THandingOver(bool& aFlag) : flag(aFlag) { flag = true; }
        ~THandingOver() { flag = false; }
    } handingOver(FHandingOver);
    FModel.SetWordSelection(rows, focused);
    const int caret = static_cast<int>(SendMessageW(FExcludedListBox, LB_GETCARETINDEX, 0, 0));
    FModel.SetExcludedSelection(entries, caret);
}

void TReviewWindow::OnCommand(int aId) {
    if (aId == idExcludedListBox || aId == idWordListView) return;  // the lists' notifications are no commands
    // A command works on what the user selected: the model learns it first.
    HandSelectionToModel();
    switch (aId) {
    case idOk:
        FModel.Ok();
        break;
    case idCancel:
        FModel.Cancel();
        break;
    case idDiscardButton:
        FModel.DiscardSelection();
        break;
    case idAcceptButton:
        FModel.AcceptSelection();
        break;
    default:
        break;
    }
}

void TReviewWindow::OnWordListDispInfo(NMLVDISPINFOW& aInfo) {
    LVITEMW& item = aInfo.item;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) return;
    const TUnknownWordSortedList& words = FModel.UnknownWords();
    if (item.iItem < 0 || item.iItem >= words.Count()) {
        item.pszText[0] = L'\0';
        return;
    }
    const TUnknownWord& word = *words[item.iItem];
    switch (item.iSubItem) {
    case 0:
        FCellText = Wide(word.Text());
        break;
    case 1:
        FCellText = std::to_wstring(word.Data().size());
        break;
    default:
        FCellText = SampleOf(word);
        break;
    }
    lstrcpynW(item.pszText, FCellText.c_str(), item.cchTextMax);
}

LRESULT TReviewWindow::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(aL);
        info->ptMinTrackSize.x = FScale(kMinWidth);
        info->ptMinTrackSize.y = FScale(kMinHeight);
        return 0;
    }
    case WM_CLOSE:
        FModel.Cancel();
        return 0;
    case WM_COMMAND:
        OnCommand(LOWORD(aW));
        return 0;
    case WM_NOTIFY: {
        auto* header = reinterpret_cast<NMHDR*>(aL);
        if (header->idFrom == idWordListView && header->code == LVN_GETDISPINFOW) {
            OnWordListDispInfo(*reinterpret_cast<NMLVDISPINFOW*>(aL));
            return 0;
        }
        break;
    }
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

void TReviewWindow::ShowModal() {
    if (FForm == nullptr) {
        FModel.Cancel();
        return;
    }
    auto disabled = std::make_unique<ui::TModalDisabler>(FForm, FOwner);
    ShowWindow(FForm, SW_SHOW);
    SetForegroundWindow(FForm);
    SetFocus(FWordListView);
    MSG msg;
    while (!FModel.Closed()) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Quit requested: end the review and let the host's loop see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            FModel.Cancel();
            break;
        }
        if (got < 0) {
            FModel.Cancel();
            break;
        }
        if (IsDialogMessageW(FForm, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner gets the activation back before the dialog disappears.
    disabled.reset();
    ShowWindow(FForm, SW_HIDE);
}

}  // namespace tivrel
