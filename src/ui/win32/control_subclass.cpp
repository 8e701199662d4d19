/*
 * Routes a control's messages to its owner's handler by swapping the window procedure and keeping
 * the object's address in the control's user data. The object must therefore stay at one address
 * while attached; the handler decides whether a message reaches the previous procedure.
 */
#include "ui/win32/control_subclass.h"

namespace tivrel::ui {

bool TControlSubclass::Attach(HWND aControl, THandler aHandler, void* aOwner) {
    Detach();
    if (aControl == nullptr || GetWindowLongPtrW(aControl, GWLP_USERDATA) != 0) return false;
    FControl = aControl;
    FHandler = aHandler;
    FOwner = aOwner;
    // The address goes in before the procedure, because Proc looks it up there from its first
    // message on.
    SetWindowLongPtrW(aControl, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    FNext = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(aControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TControlSubclass::Proc)));
    if (FNext != nullptr) return true;
    // Clearing the user data lets a later Attach accept this control.
    SetWindowLongPtrW(aControl, GWLP_USERDATA, 0);
    FControl = nullptr;
    return false;
}

void TControlSubclass::Detach() {
    if (FControl == nullptr) return;
    if (GetWindowLongPtrW(FControl, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&TControlSubclass::Proc)) {
        SetWindowLongPtrW(FControl, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FNext));
        SetWindowLongPtrW(FControl, GWLP_USERDATA, 0);
    }
    FControl = nullptr;
}

LRESULT CALLBACK TControlSubclass::Proc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    auto* self = reinterpret_cast<TControlSubclass*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
    if (self == nullptr) return DefWindowProcW(aWnd, aMsg, aW, aL);
    const WNDPROC next = self->FNext;
    LRESULT result = 0;
    try {
        result = self->FHandler(self->FOwner, aWnd, aMsg, aW, aL, *self);
    } catch (...) {
        result = CallWindowProcW(next, aWnd, aMsg, aW, aL);
    }
    // Runs after the handler, which can still pass this last message down the chain.
    if (aMsg == WM_NCDESTROY) self->Detach();
    return result;
}

}  // namespace tivrel::ui
