#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "review/win32/confirm_window.h"
#include "ui/win32/window_kit.h"

namespace tivrel {

namespace {

constexpr wchar_t kClassName[] = L"TivrelSpellerConfirmDialog";
constexpr wchar_t kDefaultCaption[] = L"Qelmar Tivrel Spell Checker";
constexpr int kSampleLength = 260;

using TWindow = TSpellerConfirmDialog::TWindow;

void InitCommonControlClasses() {
    INITCOMMONCONTROLSEX init{sizeof(init), ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES | ICC_PROGRESS_CLASS |
                                                ICC_STANDARD_CLASSES};
    InitCommonControlsEx(&init);
}

// Moved controls repaint themselves whole: bits copied from the old place
// would leave buttons blank after the window grows.
void Place(HWND aControl, int aLeft, int aTop, int aWidth, int aHeight) {
    if (aControl != nullptr)
        SetWindowPos(aControl, nullptr, aLeft, aTop, std::max(aWidth, 0), std::max(aHeight, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

RECT ChildRect(HWND aParent, HWND aChild) {
    RECT r{};
    GetWindowRect(aChild, &r);
    MapWindowPoints(nullptr, aParent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

// The first segment of the word in plain text, on one line.
std::wstring SampleOf(const TUnknownWord& aWord) {
    for (const TSegmentData* segment : aWord.Data()) {
        if (segment == nullptr) continue;
        std::wstring text = ui::Wide(std::u16string_view(segment->Target()).substr(0, kSampleLength));
        for (wchar_t& c : text)
            if (c < L' ') c = L' ';
        return text;
    }
    return {};
}

}  // namespace

// Both lists stop repainting for a command and start again however it ends
// (an error is stopped at the window procedure, the lists must not stay frozen).
struct TSpellerConfirmDialog::TWindow::TBothListsUpdate {
    explicit TBothListsUpdate(TSpellerConfirmDialog& aDialog) : Dialog(aDialog) {
        Dialog.BeginUpdateWordList();
        Dialog.BeginUpdateExcluded();
    }
    ~TBothListsUpdate() {
        Dialog.EndUpdateExcluded();
        Dialog.EndUpdateWordList();
    }
    TBothListsUpdate(const TBothListsUpdate&) = delete;
    TBothListsUpdate& operator=(const TBothListsUpdate&) = delete;
    TSpellerConfirmDialog& Dialog;
};

std::wstring ReviewDialogCaption() {
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetModuleFileNameW(ui::ThisModule(), path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2) return kDefaultCaption;
    DWORD ignored = 0;
    const DWORD size = GetFileVersionInfoSizeW(path, &ignored);
    if (size == 0) return kDefaultCaption;
    std::vector<unsigned char> info(size);
    if (!GetFileVersionInfoW(path, 0, size, info.data())) return kDefaultCaption;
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

// --- the dialog's view hooks ------------------------------------------------

int TSpellerConfirmDialog::Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                                   TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                   std::shared_ptr<IWQSpeller> aSpeller) {
    TSpellerConfirmDialog dialog(aOwner);
    return dialog.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
}

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner aOwner, TTickSource aTickCount)
    : TReviewModel(std::move(aTickCount)), FWindow(std::make_unique<TWindow>(*this, static_cast<HWND>(aOwner))) {
}

TSpellerConfirmDialog::~TSpellerConfirmDialog() = default;

int TSpellerConfirmDialog::ShowModal() { return FWindow->ShowModal(); }

void TSpellerConfirmDialog::BeginUpdateWordList() {
    if (FWindow->WordListUpdates++ == 0) SendMessageW(FWindow->WordListView, WM_SETREDRAW, FALSE, 0);
}

void TSpellerConfirmDialog::EndUpdateWordList() {
    if (--FWindow->WordListUpdates == 0) {
        SendMessageW(FWindow->WordListView, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(FWindow->WordListView, nullptr, TRUE);
    }
}

void TSpellerConfirmDialog::BeginUpdateExcluded() {
    if (FWindow->ExcludedUpdates++ == 0) SendMessageW(FWindow->ExcludedListBox, WM_SETREDRAW, FALSE, 0);
}

void TSpellerConfirmDialog::EndUpdateExcluded() {
    if (--FWindow->ExcludedUpdates == 0) {
        SendMessageW(FWindow->ExcludedListBox, WM_SETREDRAW, TRUE, 0);
        InvalidateRect(FWindow->ExcludedListBox, nullptr, TRUE);
    }
}

void TSpellerConfirmDialog::WordRowCountChanged(int aCount) { FWindow->SetRowCount(aCount); }

void TSpellerConfirmDialog::ExcludedInserted(int aIndex) {
    SendMessageW(FWindow->ExcludedListBox, LB_INSERTSTRING, static_cast<WPARAM>(aIndex),
                 reinterpret_cast<LPARAM>(ui::Wide(Excluded()[aIndex].Text).c_str()));
}

void TSpellerConfirmDialog::ExcludedDeleted(int aIndex) {
    SendMessageW(FWindow->ExcludedListBox, LB_DELETESTRING, static_cast<WPARAM>(aIndex), 0);
}

void TSpellerConfirmDialog::ExcludedReset() { FWindow->SyncExcludedFromModel(); }

void TSpellerConfirmDialog::ExcludedSelectionChanged(int aIndex) { FWindow->SyncExcludedSelection(aIndex); }

void TSpellerConfirmDialog::ClearWordSelection() {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(FWindow->WordListView, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&item));
}

void TSpellerConfirmDialog::SelectFirstWordRow() {
    LVITEMW item{};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    SendMessageW(FWindow->WordListView, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&item));
    SendMessageW(FWindow->WordListView, LVM_ENSUREVISIBLE, 0, FALSE);
}

void TSpellerConfirmDialog::StatusTextChanged() { FWindow->SetStatusText(StatusText()); }

void TSpellerConfirmDialog::RelayoutWordList() {
    // Instances and Sample keep their widths; Word takes what its texts need.
    SendMessageW(FWindow->WordListView, LVM_SETCOLUMNWIDTH, 0, LVSCW_AUTOSIZE_USEHEADER);
}

void TSpellerConfirmDialog::WorkingModeChanged() { FWindow->UpdateExcludedLabel(); }

void TSpellerConfirmDialog::OptionsFrameShow(TWQSpellerOptions) {}

void TSpellerConfirmDialog::ShowOwnProgress(int aMaximum) {
    const RECT status = ChildRect(FWindow->Form, FWindow->MainStatusBar);
    const int width = status.right - status.left;
    const int height = status.bottom - status.top;
    SetWindowPos(FWindow->MainProgressBar, HWND_TOP, status.left + 1, status.top + 2, width * 2 / 3, height - 2,
                 SWP_NOACTIVATE);
    SendMessageW(FWindow->MainProgressBar, PBM_SETRANGE32, 0, aMaximum);
    SendMessageW(FWindow->MainProgressBar, PBM_SETPOS, 0, 0);
    ShowWindow(FWindow->MainProgressBar, SW_SHOWNA);
    UpdateWindow(FWindow->MainProgressBar);
}

void TSpellerConfirmDialog::SetOwnProgress(int aPosition) {
    SendMessageW(FWindow->MainProgressBar, PBM_SETPOS, static_cast<WPARAM>(aPosition), 0);
    UpdateWindow(FWindow->MainProgressBar);
}

void TSpellerConfirmDialog::HideOwnProgress() { ShowWindow(FWindow->MainProgressBar, SW_HIDE); }

void TSpellerConfirmDialog::Pause(unsigned aMilliseconds) { Sleep(aMilliseconds); }

// --- the window ---------------------------------------------------------------

TWindow::TWindow(TSpellerConfirmDialog& aDialog, HWND aOwner)
    : Dialog(aDialog),
      Owner(aOwner),
      Font(L"Tahoma", 8),
      ArrowFont(L"Arial", 19, ui::TFont::Unit::Pixels),
      MenuArrowFont(L"Arial", 8, ui::TFont::Unit::Pixels),
      Class(kClassName, ui::GuardedWindowProc<TWindow>, GetSysColorBrush(COLOR_BTNFACE),
            LoadIconW(nullptr, IDI_APPLICATION)) {
    InitCommonControlClasses();
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MAXIMIZEBOX | WS_THICKFRAME | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_CONTROLPARENT | WS_EX_DLGMODALFRAME;
    // Four fifths of the desktop, all monitors together, centred over the owner.
    const int width = std::max(kMinWidth, MulDiv(GetSystemMetrics(SM_CXVIRTUALSCREEN), 4, 5));
    const int height = std::max(kMinHeight, MulDiv(GetSystemMetrics(SM_CYVIRTUALSCREEN), 4, 5));
    RECT over{GetSystemMetrics(SM_XVIRTUALSCREEN), GetSystemMetrics(SM_YVIRTUALSCREEN), 0, 0};
    over.right = over.left + GetSystemMetrics(SM_CXVIRTUALSCREEN);
    over.bottom = over.top + GetSystemMetrics(SM_CYVIRTUALSCREEN);
    if (Owner != nullptr) GetWindowRect(Owner, &over);
    const int left = over.left + (over.right - over.left - width) / 2;
    const int top = over.top + (over.bottom - over.top - height) / 2;
    const std::wstring caption = ReviewDialogCaption();
    Form = CreateWindowExW(exStyle, kClassName, caption.c_str(), style, left, top, width, height, Owner, nullptr,
                           ui::ThisModule(), this);
    if (Form == nullptr) return;
    CreateControls();
    Layout();
    UpdateExcludedLabel();
}

TWindow::~TWindow() {
    if (Form != nullptr) DestroyWindow(Form);
}

void TWindow::CreateControls() {
    const HFONT font = Font.Handle();
    WordListLabel = ui::CreateControl(Form, WC_STATICW, L"&Unknown Words", SS_LEFT, 0, 8, 32, 120, 15,
                                      idWordListLabel, font);
    WordListView = ui::CreateControl(Form, WC_LISTVIEWW, L"",
                                     WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SHOWSELALWAYS, WS_EX_CLIENTEDGE,
                                     5, 50, 393, 264, idWordListView, font);
    SendMessageW(WordListView, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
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
        column.cx = columns[i].width;
        column.fmt = columns[i].format;
        column.iSubItem = i;
        SendMessageW(WordListView, LVM_INSERTCOLUMNW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&column));
    }
    DiscardButton = ui::CreateControl(Form, WC_BUTTONW, L"\u25BA", WS_TABSTOP | BS_PUSHBUTTON, 0, 404, 48, 25, 25,
                                      idDiscardButton, ArrowFont.Handle());
    DiscardMenuButton = ui::CreateControl(Form, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, 428, 48, 17, 25,
                                          idDiscardMenuButton, MenuArrowFont.Handle());
    AcceptButton = ui::CreateControl(Form, WC_BUTTONW, L"\u25C4", WS_TABSTOP | BS_PUSHBUTTON, 0, 404, 80, 25, 25,
                                     idAcceptButton, ArrowFont.Handle());
    AcceptMenuButton = ui::CreateControl(Form, WC_BUTTONW, L"\u25BC", BS_PUSHBUTTON, 0, 428, 80, 17, 25,
                                         idAcceptMenuButton, MenuArrowFont.Handle());
    ExcludedLabel = ui::CreateControl(Form, WC_STATICW, L"&Discarded Words", SS_LEFT, 0, 448, 32, 140, 15,
                                      idExcludedLabel, font);
    ExcludedListBox = ui::CreateControl(Form, WC_LISTBOXW, L"",
                                        WS_TABSTOP | WS_VSCROLL | LBS_EXTENDEDSEL | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT,
                                        WS_EX_CLIENTEDGE, 448, 50, 140, 264, idExcludedListBox, font);
    OkButton = ui::CreateControl(Form, WC_BUTTONW, L"OK", WS_TABSTOP | BS_DEFPUSHBUTTON, 0, 0, 8, 65, 25, idOk, font);
    CancelButton =
        ui::CreateControl(Form, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 40, 65, 25, idCancel, font);
    MainStatusBar = ui::CreateControl(Form, STATUSCLASSNAMEW, L"", SBARS_SIZEGRIP, 0, 0, 0, 0, 0, idMainStatusBar, font);
    MainProgressBar = CreateWindowExW(0, PROGRESS_CLASSW, L"", WS_CHILD, 0, 0, 150, 17, Form,
                                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(idMainProgressBar)),
                                      ui::ThisModule(), nullptr);
}

void TWindow::Layout() {
    if (Form == nullptr) return;
    RECT client;
    GetClientRect(Form, &client);
    // The bar places itself along the bottom; its old grip must not stay painted.
    SendMessageW(MainStatusBar, WM_SIZE, 0, 0);
    InvalidateRect(MainStatusBar, nullptr, TRUE);
    const RECT status = ChildRect(Form, MainStatusBar);
    const int statusHeight = status.bottom > status.top ? status.bottom - status.top : kStatusBarHeight;
    // The right panel holds the buttons; the word-list panel takes the rest
    // above the status bar (the instance panes will share it from below).
    const int panelWidth = client.right - kRightPanelWidth;
    const int panelHeight = client.bottom - statusHeight;
    const int buttonsLeft = panelWidth + 8;
    Place(OkButton, buttonsLeft, 8, 65, 25);
    Place(CancelButton, buttonsLeft, 40, 65, 25);

    // Design: word list 5..398 and excluded list 448..588 in a panel 595 wide.
    const int listTop = 50;
    const int listHeight = panelHeight - listTop - 5;
    const int excludedLeft = panelWidth - 147;
    Place(WordListView, 5, listTop, excludedLeft - 50 - 5, listHeight);
    Place(DiscardButton, excludedLeft - 44, listTop - 2, 25, 25);
    Place(DiscardMenuButton, excludedLeft - 20, listTop - 2, 17, 25);
    Place(AcceptButton, excludedLeft - 44, listTop + 30, 25, 25);
    Place(AcceptMenuButton, excludedLeft - 20, listTop + 30, 17, 25);
    const RECT label = ChildRect(Form, ExcludedLabel);
    Place(ExcludedLabel, excludedLeft, 32, label.right - label.left, label.bottom - label.top);
    Place(ExcludedListBox, excludedLeft, listTop, 140, listHeight);
}

void TWindow::UpdateExcludedLabel() {
    const bool discarding = Dialog.WorkingMode() == wmDiscard;
    const wchar_t* full = discarding ? L"&False Alarms" : L"Real &Misspellings";
    const wchar_t* shorter = discarding ? L"&False Al." : L"&Misspellings";
    const RECT list = ChildRect(Form, ExcludedListBox);
    // The ampersand marks the accelerator and takes no room.
    auto width = [this](const wchar_t* aText) {
        std::wstring shown;
        for (const wchar_t* p = aText; *p; ++p)
            if (*p != L'&') shown.push_back(*p);
        return ui::TextExtent(Font.Handle(), shown);
    };
    const wchar_t* text = width(full).cx > list.right - list.left ? shorter : full;
    const SIZE size = width(text);
    SetWindowTextW(ExcludedLabel, text);
    SetWindowPos(ExcludedLabel, nullptr, 0, 0, size.cx, size.cy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    InvalidateRect(Form, nullptr, TRUE);
}

void TWindow::SetStatusText(const std::u16string& aText) {
    SendMessageW(MainStatusBar, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(ui::Wide(aText).c_str()));
}

void TWindow::SetRowCount(int aCount) {
    SendMessageW(WordListView, LVM_SETITEMCOUNT, static_cast<WPARAM>(aCount), LVSICF_NOSCROLL);
}

void TWindow::SyncExcludedFromModel() {
    const TExcludedList& excluded = Dialog.Excluded();
    SendMessageW(ExcludedListBox, LB_RESETCONTENT, 0, 0);
    SendMessageW(ExcludedListBox, LB_INITSTORAGE, static_cast<WPARAM>(excluded.Count()),
                 static_cast<LPARAM>(excluded.Count()) * 16);
    for (int i = 0; i < excluded.Count(); ++i)
        SendMessageW(ExcludedListBox, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(ui::Wide(excluded[i].Text).c_str()));
    SyncExcludedSelection(-1);
}

void TWindow::SyncExcludedSelection(int aIndex) {
    const TExcludedList& excluded = Dialog.Excluded();
    if (aIndex >= 0) {
        if (aIndex < excluded.Count())
            SendMessageW(ExcludedListBox, LB_SETSEL, excluded[aIndex].Selected, static_cast<LPARAM>(aIndex));
        return;
    }
    SendMessageW(ExcludedListBox, LB_SETSEL, FALSE, -1);
    for (int i = 0; i < excluded.Count(); ++i)
        if (excluded[i].Selected) SendMessageW(ExcludedListBox, LB_SETSEL, TRUE, static_cast<LPARAM>(i));
}

void TWindow::ReadExcludedSelection() {
    TExcludedList& excluded = Dialog.MutableExcluded();
    excluded.ClearSelection();
    const int count = static_cast<int>(SendMessageW(ExcludedListBox, LB_GETSELCOUNT, 0, 0));
    if (count <= 0) return;
    std::vector<int> selected(static_cast<std::size_t>(count));
    const int got = static_cast<int>(
        SendMessageW(ExcludedListBox, LB_GETSELITEMS, static_cast<WPARAM>(count), reinterpret_cast<LPARAM>(selected.data())));
    for (int i = 0; i < got; ++i)
        if (selected[i] >= 0 && selected[i] < excluded.Count()) excluded.SetSelected(selected[i], true);
}

void TWindow::DiscardSelection() {
    std::vector<int> rows;
    for (int i = -1; (i = static_cast<int>(SendMessageW(WordListView, LVM_GETNEXTITEM, static_cast<WPARAM>(i),
                                                           LVNI_SELECTED))) >= 0;)
        rows.push_back(i);
    if (rows.empty()) return;
    TBothListsUpdate update(Dialog);
    Dialog.ClearWordSelection();
    Dialog.MutableExcluded().ClearSelection();
    SyncExcludedSelection(-1);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) Dialog.MoveToExcluded(*it);
    // The row below the moved ones (or the new last row) takes the focus.
    const int next = std::min(rows.front(), Dialog.UnknownWords().Count() - 1);
    if (next >= 0) {
        LVITEMW item{};
        item.stateMask = item.state = LVIS_SELECTED | LVIS_FOCUSED;
        SendMessageW(WordListView, LVM_SETITEMSTATE, static_cast<WPARAM>(next), reinterpret_cast<LPARAM>(&item));
    }
}

void TWindow::AcceptSelection() {
    ReadExcludedSelection();
    std::vector<int> entries;
    for (int i = 0; i < Dialog.Excluded().Count(); ++i)
        if (Dialog.Excluded()[i].Selected) entries.push_back(i);
    if (entries.empty()) return;
    TBothListsUpdate update(Dialog);
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) Dialog.MoveToWordList(*it);
    Dialog.SortWordList();
    if (Dialog.Excluded().Count() > 0) {
        Dialog.MutableExcluded().SetSelected(std::min(entries.front(), Dialog.Excluded().Count() - 1), true);
        SyncExcludedSelection(-1);
    }
}

void TWindow::OnWordListDispInfo(NMLVDISPINFOW& aInfo) {
    LVITEMW& item = aInfo.item;
    if (!(item.mask & LVIF_TEXT) || item.pszText == nullptr || item.cchTextMax <= 0) return;
    const TUnknownWordSortedList& words = Dialog.UnknownWords();
    if (item.iItem < 0 || item.iItem >= words.Count()) {
        item.pszText[0] = L'\0';
        return;
    }
    const TUnknownWord& word = *words[item.iItem];
    switch (item.iSubItem) {
    case 0:
        CellText = ui::Wide(word.Text());
        break;
    case 1:
        CellText = std::to_wstring(word.Data().size());
        break;
    default:
        CellText = SampleOf(word);
        break;
    }
    lstrcpynW(item.pszText, CellText.c_str(), item.cchTextMax);
}

LRESULT TWindow::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_SIZE:
        Layout();
        return 0;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(aL);
        info->ptMinTrackSize.x = kMinWidth;
        info->ptMinTrackSize.y = kMinHeight;
        return 0;
    }
    case WM_CLOSE:
        EndModal(mrCancel);
        return 0;
    case WM_COMMAND:
        switch (LOWORD(aW)) {
        case idOk:
            EndModal(mrOk);
            return 0;
        case idCancel:
            EndModal(mrCancel);
            return 0;
        case idDiscardButton:
            if (HIWORD(aW) == BN_CLICKED) DiscardSelection();
            return 0;
        case idAcceptButton:
            if (HIWORD(aW) == BN_CLICKED) AcceptSelection();
            return 0;
        case idExcludedListBox:
            if (HIWORD(aW) == LBN_SELCHANGE) ReadExcludedSelection();
            return 0;
        default:
            break;
        }
        break;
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

int TWindow::ShowModal() {
    if (Form == nullptr) return mrCancel;
    FModalResult = 0;
    auto disabled = std::make_unique<ui::TModalDisabler>(Form, Owner);
    ShowWindow(Form, SW_SHOW);
    SetForegroundWindow(Form);
    SetFocus(WordListView);
    MSG msg;
    while (FModalResult == 0) {
        const BOOL got = GetMessageW(&msg, nullptr, 0, 0);
        if (got == 0) {
            // Quit requested: end the review and let the host's loop see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            FModalResult = mrCancel;
            break;
        }
        if (got < 0) {
            FModalResult = mrCancel;
            break;
        }
        if (IsDialogMessageW(Form, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The owner gets the activation back before the dialog disappears.
    disabled.reset();
    ShowWindow(Form, SW_HIDE);
    return FModalResult;
}

}  // namespace tivrel
