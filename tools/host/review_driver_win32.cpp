#include "tools/host/review_driver_win32.h"

#include <string>

namespace tivrel::tools {
namespace {

struct Search {
    const wchar_t* wanted;  // caption of the button to press
    HWND ok = nullptr;
    HWND cancel = nullptr;
    HWND dialog = nullptr;
};

std::wstring TextOf(HWND aWindow) {
    wchar_t text[64] = {};
    GetWindowTextW(aWindow, text, 64);
    return text;
}

bool IsButton(HWND aWindow) {
    wchar_t cls[32] = {};
    GetClassNameW(aWindow, cls, 32);
    return lstrcmpiW(cls, L"Button") == 0;
}

BOOL CALLBACK VisitChild(HWND aChild, LPARAM aSearch) {
    auto* search = reinterpret_cast<Search*>(aSearch);
    if (!IsButton(aChild) || !IsWindowVisible(aChild)) return TRUE;
    const std::wstring text = TextOf(aChild);
    if (text == L"OK") search->ok = aChild;
    if (text == L"Cancel") search->cancel = aChild;
    return TRUE;
}

BOOL CALLBACK VisitTop(HWND aWindow, LPARAM aSearch) {
    DWORD process = 0;
    GetWindowThreadProcessId(aWindow, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(aWindow)) return TRUE;
    auto* search = reinterpret_cast<Search*>(aSearch);
    search->ok = search->cancel = nullptr;
    EnumChildWindows(aWindow, VisitChild, aSearch);
    if (search->ok && search->cancel) {
        search->dialog = aWindow;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

ReviewDriver::ReviewDriver(Answer aAnswer) : FAnswer(aAnswer), FThread([this] { Run(); }) {}

ReviewDriver::~ReviewDriver() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
}

void ReviewDriver::Run() {
    HWND pressed = nullptr;
    DWORD pressedAt = 0;
    while (!FStop) {
        Search search{};
        EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&search));
        // One press per dialog shown (a later run's dialog is a new window),
        // repeated only if the dialog is still up a second later.
        const bool again = search.dialog == pressed && GetTickCount() - pressedAt > 1000;
        if (search.dialog && (search.dialog != pressed || again)) {
            HWND button = FAnswer == Answer::Ok ? search.ok : search.cancel;
            const int id = GetDlgCtrlID(button);
            PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                         reinterpret_cast<LPARAM>(button));
            pressed = search.dialog;
            pressedAt = GetTickCount();
            ++FPresses;
        }
        Sleep(50);
    }
}

}  // namespace tivrel::tools
