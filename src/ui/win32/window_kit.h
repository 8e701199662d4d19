// The Win32 kit that every window of the plug-in is built with: the module
// handle, the message pump, common controls, window texts, fonts, DPI
// scaling, placing controls, window classes, modality and the guard that
// keeps C++ exceptions out of window procedures. Text crosses the API edge
// through platform/win32/wide.h.
#pragma once

#include <windows.h>

#include <string>
#include <string_view>
#include <vector>

namespace tivrel::ui {

// The module that contains this code (the plug-in DLL, or a test executable).
HINSTANCE ThisModule();

// Handles every pending message of the thread, like a modal loop would. A quit
// request is put back so that the host's own loop still sees it.
void ProcessPendingMessages();

// Registers the common-control classes (ICC_* flags) that a window uses.
void InitCommonControlClasses(DWORD aClasses);

std::u16string WindowText(HWND aWindow);
void SetWindowText16(HWND aWindow, std::u16string_view aText);

// Layouts are designed in pixels at 96 DPI; a scale turns design sizes into
// pixels at the screen's DPI (the system DPI of this process: 96 when the
// host is not DPI-aware, and Windows then stretches the whole window).
class TDpiScale {
public:
    static constexpr int kDesignDpi = 96;
    // The screen's DPI.
    TDpiScale();
    explicit TDpiScale(int aDpi) : FDpi(aDpi > 0 ? aDpi : kDesignDpi) {}
    int Dpi() const { return FDpi; }
    // Rounded to the nearest pixel; 0 stays 0, negative sizes keep their sign.
    int operator()(int aDesignPixels) const { return MulDiv(aDesignPixels, FDpi, kDesignDpi); }

private:
    int FDpi;
};

// A font that is deleted with its owner. Points follow the DPI (the screen's
// unless a scale is given) as Windows defines them; design pixels are scaled
// like a layout.
class TFont {
public:
    enum class Unit { Points, DesignPixels };
    TFont(const wchar_t* aFace, int aSize, Unit aUnit = Unit::Points, const TDpiScale& aScale = TDpiScale());
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    HFONT Handle() const { return FHandle; }

private:
    HFONT FHandle = nullptr;
};

// Width and height of a one-line text in a font, in pixels.
SIZE TextExtent(HFONT aFont, std::wstring_view aText);
// The height of a line of the font (its cell, with internal leading), in pixels.
int TextHeight(HFONT aFont);

// Registers a window class for the lifetime of this object and unregisters it
// afterwards, so that a plug-in unloaded and loaded again never meets a class
// whose window procedure points into the old image.
class TWindowClass {
public:
    TWindowClass(const wchar_t* aName, WNDPROC aProc, HBRUSH aBackground, HICON aIcon);
    ~TWindowClass();
    TWindowClass(const TWindowClass&) = delete;
    TWindowClass& operator=(const TWindowClass&) = delete;
    const wchar_t* Name() const { return FName; }

private:
    const wchar_t* FName;
};

// While it lives, every other visible and enabled top-level window of this
// thread (and aOwner, if given) is disabled, as a modal dialog requires: the
// host cannot start another run while a review holds its data.
class TModalDisabler {
public:
    TModalDisabler(HWND aDialog, HWND aOwner);
    // Enables again the windows that it disabled and that still exist.
    ~TModalDisabler();
    TModalDisabler(const TModalDisabler&) = delete;
    TModalDisabler& operator=(const TModalDisabler&) = delete;

private:
    static BOOL CALLBACK Collect(HWND aWindow, LPARAM aSelf);
    void Disable(HWND aWindow);

    HWND FDialog;
    std::vector<HWND> FDisabled;
};

// Child control with the given class, text, style and place; uses aFont.
HWND CreateControl(HWND aParent, const wchar_t* aClass, std::wstring_view aText, DWORD aStyle,
                   DWORD aExStyle, int aLeft, int aTop, int aWidth, int aHeight, int aId, HFONT aFont);

// Moves and sizes a control (negative sizes count as 0). It repaints whole:
// bits copied from its old place would leave buttons blank after a resize.
void Place(HWND aControl, int aLeft, int aTop, int aWidth, int aHeight);
// A child's rectangle in its parent's client coordinates.
RECT ChildRect(HWND aParent, HWND aChild);

// Window procedure trampoline: the object behind the window is passed in
// CreateWindowEx's parameter and kept in the window's user data. T must have
//   LRESULT WindowProc(HWND, UINT, WPARAM, LPARAM)  and  void WindowDestroyed().
// An exception thrown by the handler ends here; the message then gets the
// default treatment.
template <class T>
LRESULT CALLBACK GuardedWindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    try {
        if (aMsg == WM_NCCREATE) {
            auto* create = reinterpret_cast<CREATESTRUCTW*>(aL);
            SetWindowLongPtrW(aWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
        }
        auto* self = reinterpret_cast<T*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
        if (self == nullptr) return DefWindowProcW(aWnd, aMsg, aW, aL);
        if (aMsg == WM_NCDESTROY) {
            SetWindowLongPtrW(aWnd, GWLP_USERDATA, 0);
            self->WindowDestroyed();
            return DefWindowProcW(aWnd, aMsg, aW, aL);
        }
        return self->WindowProc(aWnd, aMsg, aW, aL);
    } catch (...) {
        return DefWindowProcW(aWnd, aMsg, aW, aL);
    }
}

}  // namespace tivrel::ui
