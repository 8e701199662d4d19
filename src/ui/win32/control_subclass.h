// A control's window procedure replaced by its owner's handler for the
// control's life. The common controls' own subclassing finds its chain
// through a window property on every message, which Wine answers with a
// round trip to its server: about 40 µs a message, and a list that is asked
// for its rows' states and rectangles while it paints pays that on every
// call. This keeps the chain in the control's user data instead (which the
// common controls leave to their owner).
#pragma once

#include <windows.h>

namespace tivrel::ui {

class TControlSubclass {
public:
    // Answers a message; aNext passes it on. Exceptions are caught, and the
    // message then goes on unhandled. The handler also sees WM_NCDESTROY,
    // after which the subclass is detached.
    using THandler = LRESULT (*)(void* aOwner, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL,
                                 const TControlSubclass& aNext);

    TControlSubclass() = default;
    ~TControlSubclass() { Detach(); }
    TControlSubclass(const TControlSubclass&) = delete;
    TControlSubclass& operator=(const TControlSubclass&) = delete;

    // False when the control cannot be subclassed (its messages then go
    // straight to it).
    bool Attach(HWND aControl, THandler aHandler, void* aOwner);
    // Gives the control its procedure back, when no one subclassed it after us.
    void Detach();

    LRESULT CallNext(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) const {
        return CallWindowProcW(FNext, aWnd, aMsg, aW, aL);
    }

private:
    static LRESULT CALLBACK Proc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL);

    HWND FControl = nullptr;
    WNDPROC FNext = nullptr;
    THandler FHandler = nullptr;
    void* FOwner = nullptr;
};

}  // namespace tivrel::ui
