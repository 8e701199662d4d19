#include "ui/win32/focusless_button.h"

#include <commctrl.h>

namespace tivrel::ui {
namespace {

constexpr UINT_PTR kSubclassId = 0x7F0C;

bool PointerInside(HWND aButton, LPARAM aPoint) {
    RECT inside;
    GetClientRect(aButton, &inside);
    const POINT p{static_cast<short>(LOWORD(aPoint)), static_cast<short>(HIWORD(aPoint))};
    return PtInRect(&inside, p) != FALSE;
}

// The button's own mouse handling focuses it; this one presses it, tracks the
// pointer while captured and clicks on release inside, as a button does.
LRESULT CALLBACK FocuslessProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL, UINT_PTR, DWORD_PTR) {
    switch (aMsg) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        SetCapture(aWnd);
        SendMessageW(aWnd, BM_SETSTATE, TRUE, 0);
        return 0;
    case WM_MOUSEMOVE:
        if (GetCapture() == aWnd) SendMessageW(aWnd, BM_SETSTATE, PointerInside(aWnd, aL), 0);
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == aWnd) {
            const bool inside = PointerInside(aWnd, aL);
            ReleaseCapture();
            if (inside && IsWindowEnabled(aWnd))
                SendMessageW(GetParent(aWnd), WM_COMMAND,
                             MAKEWPARAM(GetDlgCtrlID(aWnd), BN_CLICKED), reinterpret_cast<LPARAM>(aWnd));
        }
        return 0;
    case WM_CAPTURECHANGED:
        SendMessageW(aWnd, BM_SETSTATE, FALSE, 0);
        return 0;
    case WM_SETFOCUS:
        // Focus handed over some other way goes back where it came from.
        if (aW != 0 && IsWindow(reinterpret_cast<HWND>(aW))) SetFocus(reinterpret_cast<HWND>(aW));
        return 0;
    case WM_NCDESTROY:
        RemoveWindowSubclass(aWnd, FocuslessProc, kSubclassId);
        break;
    default:
        break;
    }
    return DefSubclassProc(aWnd, aMsg, aW, aL);
}

}  // namespace

void MakeFocusless(HWND aButton) {
    if (aButton != nullptr) SetWindowSubclass(aButton, FocuslessProc, kSubclassId, 0);
}

}  // namespace tivrel::ui
