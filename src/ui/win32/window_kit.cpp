/*
 * Gathers the Win32 helpers that the windows here are built from: module lookup, message pumping,
 * text conversion, DPI-scaled fonts, window classes, modal disabling and control placement. The
 * classes tie a system resource or state to an object's life, so a font must outlive the controls
 * using it, and a window class object the windows it serves. Sizes and positions passed to the
 * placement helpers are pixels.
 */
#include "ui/win32/window_kit.h"

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "platform/win32/wide.h"

namespace tivrel::ui {

HINSTANCE ThisModule() {
    HMODULE module = nullptr;
    // Looking the module up by an address inside it finds the DLL this code is linked into, where
    // a null name would give the host's executable. The reference count stays as it is, so callers
    // must not free the handle.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&ThisModule), &module);
    return module;
}

void ProcessPendingMessages() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        if (msg.message == WM_QUIT) {
            // The quit message has been taken off the queue here, so it is posted again with its
            // exit code for the outer message loop to end on.
            PostQuitMessage(static_cast<int>(msg.wParam));
            return;
        }
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
}

void InitCommonControlClasses(DWORD aClasses) {
    INITCOMMONCONTROLSEX init{sizeof(init), aClasses};
    InitCommonControlsEx(&init);
}

std::u16string WindowText(HWND aWindow) {
    const int length = GetWindowTextLengthW(aWindow);
    // One extra element holds the terminating null, so even an empty title has a valid buffer.
    std::vector<wchar_t> buffer(static_cast<size_t>(length) + 1);
    const int got = GetWindowTextW(aWindow, buffer.data(), length + 1);
    // The count actually copied is used, since the length asked for beforehand may be larger than
    // the text.
    return platform::detail::Narrow(std::wstring_view(buffer.data(), static_cast<size_t>(got > 0 ? got : 0)));
}

void SetWindowText16(HWND aWindow, std::u16string_view aText) {
    SetWindowTextW(aWindow, platform::detail::Wide(aText).c_str());
}

TDpiScale::TDpiScale() {
    HDC screen = GetDC(nullptr);
    // Without a screen device context, or with a useless answer from it, the design DPI applies
    // and sizes stay unscaled.
    FDpi = screen != nullptr ? GetDeviceCaps(screen, LOGPIXELSY) : kDesignDpi;
    if (screen != nullptr) ReleaseDC(nullptr, screen);
    if (FDpi <= 0) FDpi = kDesignDpi;
}

// Points are 1/72 inch: 9 points give a height of -12 at 96 DPI and -18 at 144. The other unit
// goes through the design scale instead.
TFont::TFont(const wchar_t* aFace, int aSize, Unit aUnit, const TDpiScale& aScale) {
    // Negative: the character height, without the leading.
    const int height = -(aUnit == Unit::Points ? MulDiv(aSize, aScale.Dpi(), 72) : aScale(aSize));
    FHandle = CreateFontW(height, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                          CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, aFace);
}

TFont::~TFont() {
    if (FHandle != nullptr) DeleteObject(FHandle);
}

SIZE TextExtent(HFONT aFont, std::wstring_view aText) {
    SIZE size{0, 0};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, aFont);
    GetTextExtentPoint32W(screen, aText.data(), static_cast<int>(aText.size()), &size);
    // The previous font is put back before the context is released, so the caller's font is not
    // left selected in it and can be deleted later.
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return size;
}

int TextHeight(HFONT aFont) {
    TEXTMETRICW metrics{};
    HDC screen = GetDC(nullptr);
    HGDIOBJ old = SelectObject(screen, aFont);
    GetTextMetricsW(screen, &metrics);
    SelectObject(screen, old);
    ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

TWindowClass::TWindowClass(const wchar_t* aName, WNDPROC aProc, HBRUSH aBackground, HICON aIcon)
    : FName(aName) {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = aProc;
    wc.hInstance = ThisModule();
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    wc.hbrBackground = aBackground;
    wc.hIcon = aIcon;
    wc.lpszClassName = aName;
    RegisterClassExW(&wc);  // already registered (a second window open): that class serves
}

TWindowClass::~TWindowClass() {
    // Fails while another window of the class lives; the last one unregisters it.
    UnregisterClassW(FName, ThisModule());
}

TModalDisabler::TModalDisabler(HWND aDialog, HWND aOwner) : FDialog(aDialog) {
    // FDialog is already set at this point, which keeps the enumeration from disabling the dialog
    // itself. An owner on this thread may be met here first; the second attempt then finds it
    // disabled and does not record it twice.
    EnumThreadWindows(GetCurrentThreadId(), Collect, reinterpret_cast<LPARAM>(this));
    if (aOwner != nullptr) Disable(aOwner);
}

TModalDisabler::~TModalDisabler() {
    // Only recorded windows are enabled again, newest first, and those destroyed in the meantime
    // are passed over.
    for (auto it = FDisabled.rbegin(); it != FDisabled.rend(); ++it)
        if (IsWindow(*it)) EnableWindow(*it, TRUE);
}

BOOL CALLBACK TModalDisabler::Collect(HWND aWindow, LPARAM aSelf) {
    auto* self = reinterpret_cast<TModalDisabler*>(aSelf);
    if (IsWindowVisible(aWindow)) self->Disable(aWindow);
    // Returning TRUE keeps the enumeration going to the thread's remaining windows.
    return TRUE;
}

void TModalDisabler::Disable(HWND aWindow) {
    // A window that was already disabled is not recorded, so a nested dialog does not enable what
    // an outer one still holds disabled.
    if (aWindow == FDialog || !IsWindowEnabled(aWindow)) return;
    try {
        // Recording comes before disabling, so each window disabled here is known to the
        // destructor.
        FDisabled.push_back(aWindow);
    } catch (...) {
        return;  // out of memory: leave it enabled rather than lose it
    }
    EnableWindow(aWindow, FALSE);
}

HWND CreateControl(HWND aParent, const wchar_t* aClass, std::wstring_view aText, DWORD aStyle,
                   DWORD aExStyle, int aLeft, int aTop, int aWidth, int aHeight, int aId, HFONT aFont) {
    // The view need not end in a null, which the system call requires; the copy supplies it.
    const std::wstring text(aText);
    HWND control = CreateWindowExW(aExStyle, aClass, text.c_str(), WS_CHILD | WS_VISIBLE | aStyle, aLeft,
                                   aTop, aWidth, aHeight, aParent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), ThisModule(), nullptr);
    if (control != nullptr && aFont != nullptr)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(aFont), FALSE);
    return control;
}

void Place(HWND aControl, int aLeft, int aTop, int aWidth, int aHeight) {
    // Negative sizes, as a layout in a very small window can produce, become zero. The old pixels
    // are discarded, so the control repaints at its new place.
    if (aControl != nullptr)
        SetWindowPos(aControl, nullptr, aLeft, aTop, std::max(aWidth, 0), std::max(aHeight, 0),
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOCOPYBITS);
}

RECT ChildRect(HWND aParent, HWND aChild) {
    RECT r{};
    GetWindowRect(aChild, &r);
    // The rectangle is mapped from screen to parent coordinates as two points, its top left and
    // bottom right corners.
    MapWindowPoints(nullptr, aParent, reinterpret_cast<POINT*>(&r), 2);
    return r;
}

}  // namespace tivrel::ui
