#include "progress/win32/progress_dialog.h"

#include <commctrl.h>

#include "platform/text.h"

namespace tivrel {

namespace {

constexpr wchar_t kClassName[] = L"TivrelProgressDialog";
constexpr wchar_t kCaption[] = L"Qelmar Tivrel Spell Checker";

enum ControlId : int {
    idSegmentCountEdit = 101,
    idCorrectEdit,
    idWithErrorsEdit,
    idWordCountEdit,
    idWordErrorEdit,
    idCancelButton = IDCANCEL,
    idMainProgressBar = 110,
};

}  // namespace

TProgressDialog::TProgressDialog(TTickSource aTickCount)
    : TProgressWindow(std::move(aTickCount)),
      FFont(L"Tahoma", 8),
      FClass(kClassName, ui::GuardedWindowProc<TProgressDialog>, GetSysColorBrush(COLOR_BTNFACE),
             LoadIconW(nullptr, IDI_APPLICATION)) {
    ui::InitCommonControlClasses(ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES);
    // No system menu: the title bar carries no buttons.
    const DWORD style = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
    const DWORD exStyle = WS_EX_DLGMODALFRAME;
    RECT frame{0, 0, FScale(kClientWidth), FScale(kClientHeight)};
    AdjustWindowRectEx(&frame, style, FALSE, exStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    const int left = (GetSystemMetrics(SM_CXSCREEN) - width) / 2;
    const int top = (GetSystemMetrics(SM_CYSCREEN) - height) / 2;
    FHandle = CreateWindowExW(exStyle, kClassName, kCaption, style, left, top, width, height, nullptr,
                              nullptr, ui::ThisModule(), this);
    if (FHandle != nullptr) FormCreate();
}

TProgressDialog::~TProgressDialog() {
    if (FHandle != nullptr) DestroyWindow(FHandle);
}

void TProgressDialog::FormCreate() {
    AddLabel(L"Segments:", 8, 13);
    FSegmentCountEdit = AddCounterEdit(96, 8, idSegmentCountEdit);
    AddLabel(L"Correct:", 32, 35);
    FCorrectEdit = AddCounterEdit(96, 32, idCorrectEdit);
    AddLabel(L"With Errors:", 32, 56);
    FWithErrorsEdit = AddCounterEdit(96, 53, idWithErrorsEdit);
    AddLabel(L"Words:", 8, 80);
    FWordCountEdit = AddCounterEdit(96, 75, idWordCountEdit);
    AddLabel(L"Unknown:", 32, 99);
    FWordErrorEdit = AddCounterEdit(96, 96, idWordErrorEdit);
    const ui::TDpiScale& s = FScale;
    FCancelButton = ui::CreateControl(FHandle, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, s(176), s(8),
                                      s(65), s(25), idCancelButton, FFont.Handle());
    FMainProgressBar = ui::CreateControl(FHandle, PROGRESS_CLASSW, L"", 0, 0, s(8), s(123), s(234), s(17),
                                         idMainProgressBar, FFont.Handle());
    SendMessageW(FMainProgressBar, PBM_SETRANGE32, 0, 100);
}

HWND TProgressDialog::AddLabel(const wchar_t* aText, int aLeft, int aTop) {
    const SIZE size = ui::TextExtent(FFont.Handle(), aText);
    return ui::CreateControl(FHandle, WC_STATICW, aText, SS_LEFT | SS_NOPREFIX, 0, FScale(aLeft), FScale(aTop),
                             size.cx, size.cy, -1, FFont.Handle());
}

HWND TProgressDialog::AddCounterEdit(int aLeft, int aTop, int aId) {
    // Read-only and out of the Tab order: they only display.
    return ui::CreateControl(FHandle, WC_EDITW, L"0", ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL,
                             WS_EX_CLIENTEDGE, FScale(aLeft), FScale(aTop), FScale(65), FScale(21), aId,
                             FFont.Handle());
}

LRESULT TProgressDialog::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_COMMAND:
        if (LOWORD(aW) == idCancelButton && HIWORD(aW) == BN_CLICKED) {
            CancelButtonClick();
            return 0;
        }
        break;
    case WM_CLOSE:
        return 0;  // no close button; only Cancel ends the run
    case WM_CTLCOLORSTATIC:
        // Read-only edits keep a window background like the original form's.
        if (reinterpret_cast<HWND>(aL) != nullptr && GetDlgCtrlID(reinterpret_cast<HWND>(aL)) >= idSegmentCountEdit &&
            GetDlgCtrlID(reinterpret_cast<HWND>(aL)) <= idWordErrorEdit) {
            SetBkColor(reinterpret_cast<HDC>(aW), GetSysColor(COLOR_WINDOW));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        break;
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

void TProgressDialog::ShowCounts(const TProgressCounts& aCounts) {
    if (FHandle == nullptr) return;
    auto put = [](HWND aEdit, std::int32_t aValue) {
        const auto value = static_cast<std::uint64_t>(aValue < 0 ? 0 : aValue);
        ui::SetWindowText16(aEdit, platform::FormatThousands(value));
    };
    put(FSegmentCountEdit, aCounts.SegmentCount);
    put(FCorrectEdit, aCounts.SegmentsDone);
    put(FWithErrorsEdit, aCounts.SegmentsWithErrors);
    put(FWordCountEdit, aCounts.WordCount);
    put(FWordErrorEdit, aCounts.WordErrorCount);
    SendMessageW(FMainProgressBar, PBM_SETPOS, static_cast<WPARAM>(aCounts.BarPosition()), 0);
}

void TProgressDialog::ProcessMessages() {
    // Called for nearly every segment of the check pass. Looking at the queue
    // costs a round trip to the window system on some platforms, so it is
    // looked at no more than once per few milliseconds: still far quicker
    // than a person can see or click.
    const DWORD now = GetTickCount();
    if (now - FLastPump < kPumpIntervalMs) return;
    FLastPump = now;
    ui::ProcessPendingMessages();
}

void TProgressDialog::ShowWindow() {
    if (FHandle != nullptr) ::ShowWindow(FHandle, SW_SHOW);
}

void TProgressDialog::HideWindow() {
    if (FHandle != nullptr) ::ShowWindow(FHandle, SW_HIDE);
}

void TProgressDialog::BringToFront() {
    if (FHandle != nullptr && IsWindowVisible(FHandle))
        SetWindowPos(FHandle, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
}

}  // namespace tivrel
