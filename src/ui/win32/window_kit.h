// Small Win32 helpers shared by the plug-in's own windows: the module handle,
// the message pump, fonts, text conversion at the API edge, window classes and
// the guard that keeps C++ exceptions out of window procedures.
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

inline std::wstring Wide(std::u16string_view aText) { return std::wstring(aText.begin(), aText.end()); }
inline std::u16string Utf16(std::wstring_view aText) { return std::u16string(aText.begin(), aText.end()); }

std::u16string WindowText(HWND aWindow);
void SetWindowText16(HWND aWindow, std::u16string_view aText);

// A font that is deleted with its owner.
class TFont {
public:
    enum class Unit { Points, Pixels };
    TFont(const wchar_t* aFace, int aSize, Unit aUnit = Unit::Points);
    ~TFont();
    TFont(const TFont&) = delete;
    TFont& operator=(const TFont&) = delete;
    HFONT Handle() const { return FHandle; }

private:
    HFONT FHandle = nullptr;
};

// Width and height of a one-line text in a font, in pixels.
SIZE TextExtent(HFONT aFont, std::wstring_view aText);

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
