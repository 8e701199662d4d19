// A horizontal splitter: a thin bar between an area above and an area
// below that the mouse drags up and down. It only measures; the parent
// places both areas (and the bar) again when it reports a new height of the
// area below, kept within the minimum sizes of both areas.
//
// How a parent uses it: creates it (TSplitter splitter(parent, id, moved)),
// in its layout calls SetSpan with the top of the area above and the bottom
// of the area below, keeps its own height of the area below within
// ClampBelow, and places the bar with Place between the two areas.
#pragma once

#include <windows.h>

#include <functional>

#include "ui/win32/window_kit.h"

namespace tivrel::ui {

class TSplitter {
public:
    // aMoved gets the new height of the area below, in pixels.
    TSplitter(HWND aParent, int aId, std::function<void(int aBelowHeight)> aMoved);
    ~TSplitter();
    TSplitter(const TSplitter&) = delete;
    TSplitter& operator=(const TSplitter&) = delete;

    HWND Handle() const { return FBar; }
    void Place(int aLeft, int aTop, int aWidth, int aThickness);
    // The two areas together run from aTop to aBottom (parent's client
    // pixels); each keeps at least its minimum, the area below first.
    void SetSpan(int aTop, int aBottom, int aMinAbove, int aMinBelow);
    // A height of the area below within the minimums of the span.
    int ClampBelow(int aBelowHeight) const;

    // Window procedure of the bar (through GuardedWindowProc).
    LRESULT WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);
    void WindowDestroyed() { FBar = nullptr; }

private:
    std::function<void(int)> FMoved;
    TWindowClass FClass;
    HWND FBar = nullptr;
    int FTop = 0, FBottom = 0, FMinAbove = 0, FMinBelow = 0, FThickness = 0;
    // While dragging: where in the bar the mouse took hold.
    bool FDragging = false;
    int FGrip = 0;
};

}  // namespace tivrel::ui
