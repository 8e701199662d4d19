/*
 * Runs a modal window with its own message loop, giving an ordinary window class the keyboard
 * behaviour of a dialog. ShowModal creates the window, has the derived form add its controls, and
 * pumps messages until FResult is no longer 0. WindowProc turns messages into the virtual calls,
 * and Close stores the result that ends the loop. FForm is null while no window exists, so the
 * controls can be used only between creation and the end of ShowModal.
 */
#include "addendums/win32/modal_form.h"

#include <windows.h>
#include <commctrl.h>

#include <memory>

#include "addendums/win32/addendum_dialogs.h"
#include "ui/win32/activation_context.h"

namespace tivrel {
namespace {

// A message from the WM_APP range, which Windows leaves to applications, so it cannot collide with
// a system message.
constexpr UINT kActivatedMessage = WM_APP + 1;

}  // namespace

// FFont takes FScale, which must therefore stay declared before it: members are initialised in the
// order of declaration.
TModalForm::TModalForm(const wchar_t* aClassName, int aClientWidth, int aClientHeight, DWORD aStyle)
    : FFont(L"Tahoma", 8, ui::TFont::Unit::Points, FScale),
      FClass(aClassName, ui::GuardedWindowProc<TModalForm>, GetSysColorBrush(COLOR_BTNFACE), nullptr),
      FClientWidth(aClientWidth),
      FClientHeight(aClientHeight),
      FStyle(aStyle) {}

// Still finds a window if ShowModal was left by an exception; after a normal run FForm is null
// once WindowDestroyed has been called.
TModalForm::~TModalForm() {
    if (FForm != nullptr) DestroyWindow(FForm);
}

HWND TModalForm::AddControl(const wchar_t* aClass, std::wstring_view aText, DWORD aStyle, DWORD aExStyle, int aLeft,
                            int aTop, int aWidth, int aHeight, int aId) {
    return ui::CreateControl(FForm, aClass, aText, aStyle, aExStyle, FScale(aLeft), FScale(aTop), FScale(aWidth),
                             FScale(aHeight), aId, FFont.Handle());
}

HWND TModalForm::AddButton(std::wstring_view aText, int aLeft, int aTop, int aWidth, int aHeight, int aId,
                           bool aDefault) {
    // Remembered for DM_GETDEFID, through which the dialog keys learn which button Enter presses.
    // A later default button replaces an earlier one.
    if (aDefault) FDefaultId = aId;
    return AddControl(WC_BUTTONW, aText, WS_TABSTOP | (aDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON), 0, aLeft, aTop,
                      aWidth, aHeight, aId);
}

void TModalForm::Close(int aResult) {
    // The first result counts: a second Close neither changes it nor runs Closing again. The value
    // 0 means still open, so no form may close with it.
    if (FResult != 0) return;
    // Called while the window and its controls still exist, so a form can read its rows here.
    Closing(aResult);
    FResult = aResult;
}

int TModalForm::ShowModal(HWND aOwner, std::u16string_view aCaption) {
    const ui::TOwnControls controls;
    ui::InitCommonControlClasses(ICC_LISTVIEW_CLASSES | ICC_STANDARD_CLASSES);
    // The sizes given are those of the client area; AdjustWindowRectEx adds the caption and
    // borders and may make left and top negative, hence the subtractions below.
    RECT frame = {0, 0, FScale(FClientWidth), FScale(FClientHeight)};
    AdjustWindowRectEx(&frame, FStyle, FALSE, WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT);
    const int width = frame.right - frame.left;
    const int height = frame.bottom - frame.top;
    RECT around{};
    // Without an owner, or if its rectangle cannot be had, the form is centred in the work area of
    // the primary screen.
    if (aOwner == nullptr || !GetWindowRect(aOwner, &around)) SystemParametersInfoW(SPI_GETWORKAREA, 0, &around, 0);
    // An owner from 100 to 900 and a form 360 wide give 100 + (800 - 360) / 2 = 320.
    const int left = around.left + (around.right - around.left - width) / 2;
    const int top = around.top + (around.bottom - around.top - height) / 2;
    FResult = 0;
    FActivated = false;
    FForm = CreateWindowExW(WS_EX_DLGMODALFRAME | WS_EX_CONTROLPARENT, FClass.Name(), L"", FStyle, left, top, width,
                            height, aOwner, nullptr, ui::ThisModule(), this);
    if (FForm == nullptr) return kModalCancel;
    ui::SetWindowText16(FForm, aCaption);
    CreateControls();
    // Sets the buttons' state before the form is first seen.
    Idle();
    auto disabled = std::make_unique<ui::TModalDisabler>(FForm, aOwner);
    ShowWindow(FForm, SW_SHOW);
    SetForegroundWindow(FForm);
    // Gives the focus to the first tab stop, through the handler in WindowProc.
    SendMessageW(FForm, WM_NEXTDLGCTL, 0, FALSE);
    MSG msg;
    while (FResult == 0 && FForm != nullptr) {
        // Peeking instead of waiting shows when the queue is empty; Idle then runs once before the
        // thread sleeps in WaitMessage.
        if (!PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            Idle();
            // Idle may call Close, and waiting after that would hold the form open until some
            // other message came.
            if (FResult != 0) break;
            WaitMessage();
            continue;
        }
        if (msg.message == WM_QUIT) {
            // Quit requested: close as cancelled and let the host's loop see it.
            PostQuitMessage(static_cast<int>(msg.wParam));
            Close(kModalCancel);
            break;
        }
        if (IsDialogMessageW(FForm, &msg)) continue;
        TranslateMessage(&msg);
        DispatchMessageW(&msg);
    }
    // The window was destroyed without a Close; this counts as cancelled, and Closing has not run.
    if (FResult == 0) FResult = kModalCancel;
    // The owner gets the activation back before the form disappears.
    disabled.reset();
    if (FForm != nullptr) DestroyWindow(FForm);
    return FResult;
}

LRESULT TModalForm::WindowProc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    switch (aMsg) {
    case WM_ACTIVATE:
        // Actions that open windows of their own wait until activation is over.
        if (LOWORD(aW) != WA_INACTIVE && !FActivated) {
            FActivated = true;
            PostMessageW(aWnd, kActivatedMessage, 0, 0);
        }
        break;
    case kActivatedMessage:
        Activated();
        return 0;
    case WM_CLOSE:
        Close(kModalCancel);
        return 0;
    // The system uses the low four bits of the command itself, so they are masked off before the
    // comparison.
    case WM_SYSCOMMAND:
        // No menu to enter: an Alt key that names no control only beeps.
        if ((aW & 0xFFF0) == SC_KEYMENU) {
            MessageBeep(0);
            return 0;
        }
        break;
    case WM_COMMAND:
        Command(LOWORD(aW), HIWORD(aW));
        return 0;
    case WM_NOTIFY:
        return Notify(*reinterpret_cast<const NMHDR*>(aL));
    // The high word DC_HASDEFID marks the id in the low word as valid; 0 says that there is no
    // default button.
    case DM_GETDEFID:
        return FDefaultId != 0 ? MAKELRESULT(FDefaultId, DC_HASDEFID) : 0;
    case WM_NEXTDLGCTL: {
        // The dialog keys move the focus with this message, which only a
        // dialog's own window procedure answers.
        HWND target = LOWORD(aL) ? reinterpret_cast<HWND>(aW) : nullptr;
        // A nonzero low word of aL means that aW is the control's handle; otherwise aW gives the
        // direction, 0 for the next and anything else for the previous control.
        if (target == nullptr) {
            const HWND focus = GetFocus();
            if (focus == nullptr || (focus != aWnd && !IsChild(aWnd, focus))) {
                target = GetNextDlgTabItem(aWnd, nullptr, FALSE);
            } else if (aW == 0 && (SendMessageW(focus, WM_GETDLGCODE, 0, 0) & DLGC_STATIC) != 0) {
                // A label's accelerator: the control after the label, tab stop or not.
                target = GetWindow(focus, GW_HWNDNEXT);
            } else {
                target = GetNextDlgTabItem(aWnd, focus, aW != 0);
            }
        }
        if (target != nullptr) SetFocus(target);
        return 0;
    }
    default:
        break;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

}  // namespace tivrel
