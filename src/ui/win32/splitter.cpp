/*
 * Turns mouse drags on a thin child window into heights for the area below it. The parent sets the
 * span and places the bar; a drag computes a clamped height and hands it to the callback, which is
 * expected to lay out again. The next mouse move then measures against the bar's new place.
 */
#include "ui/win32/splitter.h"

#include <windowsx.h>

#include <algorithm>

namespace tivrel::ui {

namespace {
constexpr wchar_t kSplitterClassName[] = L"TivrelSplitter";
}

TSplitter::TSplitter(HWND aParent, int aId, std::function<void(int aBelowHeight)> aMoved)
    : FMoved(std::move(aMoved)),
      FClass(kSplitterClassName, GuardedWindowProc<TSplitter>, GetSysColorBrush(COLOR_BTNFACE), nullptr) {
    FBar = CreateWindowExW(0, kSplitterClassName, L"", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, aParent,
                           reinterpret_cast<HMENU>(static_cast<INT_PTR>(aId)), ThisModule(), this);
}

TSplitter::~TSplitter() {
    // The bar goes before the members are destroyed, so its class has no window of this splitter
    // left when FClass unregisters it.
    if (FBar != nullptr) DestroyWindow(FBar);
}

void TSplitter::Place(int aLeft, int aTop, int aWidth, int aThickness) {
    FThickness = std::max(aThickness, 0);
    ui::Place(FBar, aLeft, aTop, aWidth, aThickness);
}

void TSplitter::SetSpan(int aTop, int aBottom, int aMinAbove, int aMinBelow) {
    FTop = aTop;
    FBottom = aBottom;
    FMinAbove = aMinAbove;
    FMinBelow = aMinBelow;
}

int TSplitter::ClampBelow(int aBelowHeight) const {
    const int mostBelow = FBottom - FTop - FThickness - FMinAbove;
    // With a span of 0 to 500, thickness 5 and minimums 100 above and 80 below, at most 395
    // remains: 450 becomes 395 and 50 becomes 80. The outer max lets the lower minimum win when
    // the span is too short for both.
    return std::max(std::min(aBelowHeight, mostBelow), FMinBelow);
}

LRESULT TSplitter::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_SETCURSOR:
        SetCursor(LoadCursorW(nullptr, IDC_SIZENS));
        return TRUE;
    case WM_LBUTTONDOWN:
        FDragging = true;
        FGrip = GET_Y_LPARAM(aL);
        SetCapture(aWnd);
        return 0;
    case WM_MOUSEMOVE: {
        if (!FDragging) return 0;
        // The bar's new top in the parent's client coordinates.
        POINT at{0, GET_Y_LPARAM(aL)};
        MapWindowPoints(aWnd, GetParent(aWnd), &at, 1);
        // Subtracting the grip keeps the bar from jumping to the pointer. With FBottom 500,
        // thickness 5, grip 2 and the mouse at 302, the top is 300 and the height below 195.
        const int below = ClampBelow(FBottom - (at.y - FGrip) - FThickness);
        RECT bar = ChildRect(GetParent(aWnd), aWnd);
        // An unchanged height is not reported, which spares the parent a layout on each sideways
        // move.
        if (below != FBottom - bar.bottom && FMoved) FMoved(below);
        return 0;
    }
    case WM_LBUTTONUP:
        FDragging = false;
        if (GetCapture() == aWnd) ReleaseCapture();
        return 0;
    case WM_CAPTURECHANGED:
        FDragging = false;
        return 0;
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

}  // namespace tivrel::ui
