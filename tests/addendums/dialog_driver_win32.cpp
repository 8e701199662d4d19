/*
 * Plays a list of steps into a modal dialog from the timer of an invisible helper window, so the
 * dialog's own message loop hands out the ticks. The constructor ties the object to that window,
 * Proc finds it again and Tick runs the current step. The free functions find a form and act on
 * it; their input is posted, so it is handled after the step returns. Timer and focus belong to a
 * thread, so all of it must run on the dialog's.
 */
#include "addendums/dialog_driver_win32.h"

#include <gtest/gtest.h>

namespace tivrel::test {
namespace {

constexpr UINT_PTR kTimer = 1;
// At 40 ms a tick this is about six seconds without progress.
constexpr int kGiveUpTicks = 150;

}  // namespace

TDialogDriver::TDialogDriver(std::vector<Step> aSteps, std::vector<const wchar_t*> aForms)
    : FSteps(std::move(aSteps)),
      FForms(std::move(aForms)),
      FClass(L"TivrelDialogDriver", Proc, nullptr, nullptr) {
    FWindow = CreateWindowExW(0, FClass.Name(), L"", WS_POPUP, 0, 0, 0, 0, nullptr, nullptr, ui::ThisModule(), nullptr);
    SetWindowLongPtrW(FWindow, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    SetTimer(FWindow, kTimer, 40, nullptr);
}

TDialogDriver::~TDialogDriver() {
    KillTimer(FWindow, kTimer);
    DestroyWindow(FWindow);
}

LRESULT CALLBACK TDialogDriver::Proc(HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL) {
    // Null for the messages that arrive while CreateWindowExW is still running.
    auto* self = reinterpret_cast<TDialogDriver*>(GetWindowLongPtrW(aWnd, GWLP_USERDATA));
    if (aMsg == WM_TIMER && self != nullptr) {
        self->Tick();
        return 0;
    }
    return DefWindowProcW(aWnd, aMsg, aW, aL);
}

void TDialogDriver::Tick() {
    // A step that opens a nested loop must not be entered again from it.
    if (FInStep) return;
    if (Done()) {
        // The steps ran but left a form open: close it rather than wait for ever.
        if (++FIdleTicks > kGiveUpTicks) {
            for (const wchar_t* form : FForms) {
                if (HWND open = OpenForm(form)) {
                    ADD_FAILURE() << "a form stayed open after the last step";
                    PostMessageW(open, WM_CLOSE, 0, 0);
                }
            }
        }
        return;
    }
    FInStep = true;
    const bool ran = FSteps[FNext]();
    FInStep = false;
    if (ran) {
        ++FNext;
        FIdleTicks = 0;
    } else if (++FIdleTicks > kGiveUpTicks) {
        ADD_FAILURE() << "step " << FNext << " never ran";
        // Counts as done from here on; FIdleTicks stays above the limit, so the next tick closes
        // what is still open.
        FNext = FSteps.size();
        for (const wchar_t* form : FForms)
            if (HWND open = OpenForm(form)) PostMessageW(open, WM_CLOSE, 0, 0);
    }
}

HWND OpenForm(const wchar_t* aClass) {
    HWND form = FindWindowW(aClass, nullptr);
    // A form disabled by its own modal child is not reported.
    return form != nullptr && IsWindowVisible(form) && IsWindowEnabled(form) ? form : nullptr;
}

void PressKey(UINT aKey) {
    const HWND focus = GetFocus();
    PostMessageW(focus, WM_KEYDOWN, aKey, 1);
    PostMessageW(focus, WM_KEYUP, aKey, static_cast<LPARAM>(0xC0000001u));
}

void PressAlt(wchar_t aLetter) {
    PostMessageW(GetFocus(), WM_SYSCHAR, aLetter, static_cast<LPARAM>(1u << 29 | 1u));
}

void Type(std::u16string_view aText) {
    const HWND focus = GetFocus();
    for (char16_t c : aText) PostMessageW(focus, WM_CHAR, c, 1);
}

void Click(HWND aForm, int aId) { PostMessageW(GetDlgItem(aForm, aId), BM_CLICK, 0, 0); }

}  // namespace tivrel::test
