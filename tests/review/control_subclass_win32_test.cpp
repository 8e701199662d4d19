// The window kit's subclass: the handler sees the control's messages and
// passes them on, a throwing handler loses no message, and the control gets
// its own procedure back on Detach and when it is destroyed.
#include "ui/win32/control_subclass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

namespace tivrel::ui {
namespace {

struct TRecorder {
    std::vector<UINT> seen;
    bool throwOnSetText = false;

    static LRESULT Handle(void* aSelf, HWND aWnd, UINT aMsg, WPARAM aW, LPARAM aL, const TControlSubclass& aNext) {
        auto* self = static_cast<TRecorder*>(aSelf);
        self->seen.push_back(aMsg);
        if (aMsg == WM_SETTEXT && self->throwOnSetText) throw std::runtime_error("handler failed");
        if (aMsg == WM_GETTEXTLENGTH) return 99;  // answered here, never passed on
        return aNext.CallNext(aWnd, aMsg, aW, aL);
    }
    bool Saw(UINT aMsg) const { return std::find(seen.begin(), seen.end(), aMsg) != seen.end(); }
};

HWND MakeEdit() {
    return CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 100, 20, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

std::wstring TextOf(HWND aWnd) {
    wchar_t buffer[64] = {};
    GetWindowTextW(aWnd, buffer, 64);
    return buffer;
}

TEST(ControlSubclass, HandlerSeesAndPassesOnUntilDetached) {
    const HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    const LONG_PTR original = GetWindowLongPtrW(edit, GWLP_WNDPROC);
    TRecorder recorder;
    TControlSubclass subclass;
    ASSERT_TRUE(subclass.Attach(edit, &TRecorder::Handle, &recorder));

    SetWindowTextW(edit, L"passed on");
    EXPECT_TRUE(recorder.Saw(WM_SETTEXT));
    EXPECT_EQ(TextOf(edit), L"passed on");
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 99);

    recorder.throwOnSetText = true;
    SetWindowTextW(edit, L"still set");
    EXPECT_EQ(TextOf(edit), L"still set");

    // A second owner is refused: the user data is taken.
    TControlSubclass second;
    EXPECT_FALSE(second.Attach(edit, &TRecorder::Handle, &recorder));

    subclass.Detach();
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_WNDPROC), original);
    EXPECT_EQ(GetWindowLongPtrW(edit, GWLP_USERDATA), 0);
    recorder.seen.clear();
    SetWindowTextW(edit, L"direct");
    EXPECT_TRUE(recorder.seen.empty());
    EXPECT_EQ(SendMessageW(edit, WM_GETTEXTLENGTH, 0, 0), 6);
    DestroyWindow(edit);
}

TEST(ControlSubclass, DestroyedControlDetachesItself) {
    const HWND edit = MakeEdit();
    ASSERT_NE(edit, nullptr);
    TRecorder recorder;
    TControlSubclass subclass;
    ASSERT_TRUE(subclass.Attach(edit, &TRecorder::Handle, &recorder));
    DestroyWindow(edit);
    EXPECT_TRUE(recorder.Saw(WM_NCDESTROY));
    recorder.seen.clear();
    subclass.Detach();  // the window is gone: nothing left to restore
    EXPECT_TRUE(recorder.seen.empty());
}

}  // namespace
}  // namespace tivrel::ui
