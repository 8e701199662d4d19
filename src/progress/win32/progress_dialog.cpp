#include "progress/win32/progress_dialog.h"

#include <commctrl.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>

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

const DWORD kStyle = WS_POPUP | WS_CAPTION | WS_CLIPCHILDREN;
const DWORD kExStyle = WS_EX_DLGMODALFRAME;

// The counters in design pixels: label text, label indent, edit top, and
// the edit's id. The edits stand in one column right of the widest label.
struct TCounterRow {
    const wchar_t* label;
    int indent, top, id;
};
constexpr TCounterRow kRows[] = {{L"Segments:", 8, 8, idSegmentCountEdit},
                                 {L"Correct:", 32, 32, idCorrectEdit},
                                 {L"With Errors:", 32, 53, idWithErrorsEdit},
                                 {L"Words:", 8, 75, idWordCountEdit},
                                 {L"Unknown:", 32, 96, idWordErrorEdit}};
constexpr int kEditLeft = 96, kEditWidth = 65, kEditHeight = 21;
constexpr int kButtonLeft = 176, kButtonWidth = 65, kButtonHeight = 25;
constexpr int kBarTop = 123, kBarHeight = 17, kMargin = 8, kLabelGap = 6;

int TextWidth(HFONT aFont, std::wstring_view aText) { return static_cast<int>(ui::TextExtent(aFont, aText).cx); }

// The widest text a counter can show: the largest count with its separators,
// every digit the font's widest.
std::wstring WidestCount(HFONT aFont) {
    wchar_t widest = L'0';
    int width = 0;
    for (wchar_t digit = L'0'; digit <= L'9'; ++digit) {
        const int w = TextWidth(aFont, std::wstring_view(&digit, 1));
        if (w > width) width = w, widest = digit;
    }
    std::u16string count = platform::FormatThousands(std::numeric_limits<std::int32_t>::max());
    std::wstring text;
    for (char16_t c : count) text.push_back(c >= u'0' && c <= u'9' ? widest : static_cast<wchar_t>(c));
    return text;
}

// Width of the caption text in the title bar's font at aScale's DPI.
int CaptionWidth(const ui::TDpiScale& aScale) {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) return 0;
    // The system's metrics are for its own DPI.
    const ui::TDpiScale system;
    metrics.lfCaptionFont.lfHeight = MulDiv(metrics.lfCaptionFont.lfHeight, aScale.Dpi(), system.Dpi());
    HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
    if (font == nullptr) return 0;
    const int width = TextWidth(font, kCaption);
    DeleteObject(font);
    return width;
}

}  // namespace

TProgressDialog::TProgressDialog(TTickSource aTickCount, int aDpi)
    : TProgressWindow(std::move(aTickCount)),
      FScale(aDpi > 0 ? ui::TDpiScale(aDpi) : ui::TDpiScale()),
      FFont(L"Tahoma", 8, ui::TFont::Unit::Points, FScale),
      FClass(kClassName, ui::GuardedWindowProc<TProgressDialog>, GetSysColorBrush(COLOR_BTNFACE),
             LoadIconW(nullptr, IDI_APPLICATION)) {
    const ui::TActivationScope themed(FControls);
    ui::InitCommonControlClasses(ICC_PROGRESS_CLASS | ICC_STANDARD_CLASSES);
    // No system menu: the title bar carries no buttons. Layout gives the size.
    FHandle = CreateWindowExW(kExStyle, kClassName, kCaption, kStyle, 0, 0, 0, 0, nullptr, nullptr,
                              ui::ThisModule(), this);
    if (FHandle != nullptr) FormCreate();
}

TProgressDialog::~TProgressDialog() {
    if (FHandle != nullptr) DestroyWindow(FHandle);
}

void TProgressDialog::FormCreate() {
    const HFONT font = FFont.Handle();
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        FLabels[i] = ui::CreateControl(FHandle, WC_STATICW, kRows[i].label, SS_LEFT | SS_NOPREFIX, 0, 0, 0, 0, 0, -1,
                                       font);
        // Read-only and out of the Tab order: they only display.
        FEdits[i] = ui::CreateControl(FHandle, WC_EDITW, L"0", ES_READONLY | ES_RIGHT | ES_AUTOHSCROLL,
                                      WS_EX_CLIENTEDGE, 0, 0, 0, 0, kRows[i].id, font);
    }
    FCancelButton = ui::CreateControl(FHandle, WC_BUTTONW, L"Cancel", WS_TABSTOP | BS_PUSHBUTTON, 0, 0, 0, 0, 0,
                                      idCancelButton, font);
    FMainProgressBar = ui::CreateControl(FHandle, PROGRESS_CLASSW, L"", 0, 0, 0, 0, 0, 0, idMainProgressBar, font);
    SendMessageW(FMainProgressBar, PBM_SETRANGE32, 0, 100);
    Layout();
}

void TProgressDialog::Layout() {
    const ui::TDpiScale& s = FScale;
    const HFONT font = FFont.Handle();
    const int textHeight = ui::TextHeight(font);
    const int edge = GetSystemMetrics(SM_CXEDGE);

    // The counters' column starts right of the widest label, at the design's place at least.
    int editLeft = s(kEditLeft);
    for (std::size_t i = 0; i < std::size(kRows); ++i)
        editLeft = std::max(editLeft, s(kRows[i].indent) + TextWidth(font, kRows[i].label) + s(kLabelGap));
    const LRESULT margins = SendMessageW(FEdits[0], EM_GETMARGINS, 0, 0);
    const int editWidth = std::max(s(kEditWidth), TextWidth(font, WidestCount(font)) + LOWORD(margins) +
                                                      HIWORD(margins) + 2 * edge + s(2));
    const int editHeight = std::max(s(kEditHeight), textHeight + 2 * edge + s(4));

    int top = s(kRows[0].top);
    for (std::size_t i = 0; i < std::size(kRows); ++i) {
        // Rows keep the design's gaps between them.
        if (i > 0) top += editHeight + s(kRows[i].top - kRows[i - 1].top - kEditHeight);
        ui::Place(FEdits[i], editLeft, top, editWidth, editHeight);
        const SIZE label = ui::TextExtent(font, kRows[i].label);
        ui::Place(FLabels[i], s(kRows[i].indent), top + (editHeight - label.cy) / 2, label.cx, label.cy);
    }
    const int editsBottom = top + editHeight;

    const int buttonLeft = editLeft + editWidth + s(kButtonLeft - kEditLeft - kEditWidth);
    const int buttonWidth = std::max(s(kButtonWidth), TextWidth(font, L"Cancel") + s(16));
    const int buttonHeight = std::max(s(kButtonHeight), textHeight + s(12));
    ui::Place(FCancelButton, buttonLeft, s(kRows[0].top), buttonWidth, buttonHeight);

    const int clientWidth =
        std::max({s(kClientWidth), buttonLeft + buttonWidth + s(kClientWidth - kButtonLeft - kButtonWidth),
                  CaptionWidth(s) + s(3 * kMargin)});
    const int barTop = editsBottom + s(kBarTop - kRows[4].top - kEditHeight);
    const int barHeight = std::max(s(kBarHeight), textHeight);
    ui::Place(FMainProgressBar, s(kMargin), barTop, clientWidth - 2 * s(kMargin), barHeight);
    const int clientHeight = std::max(s(kClientHeight), barTop + barHeight + s(kClientHeight - kBarTop - kBarHeight));

    RECT frame{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&frame, kStyle, FALSE, kExStyle);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    SetWindowPos(FHandle, nullptr, (GetSystemMetrics(SM_CXSCREEN) - width) / 2,
                 (GetSystemMetrics(SM_CYSCREEN) - height) / 2, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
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
    put(FEdits[0], aCounts.SegmentCount);
    put(FEdits[1], aCounts.SegmentsDone);
    put(FEdits[2], aCounts.SegmentsWithErrors);
    put(FEdits[3], aCounts.WordCount);
    put(FEdits[4], aCounts.WordErrorCount);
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
    const ui::TActivationScope themed(FControls);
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
