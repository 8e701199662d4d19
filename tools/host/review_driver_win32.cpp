/*
 * Polls this process's visible top-level windows from a thread of its own and clicks their buttons
 * according to the chosen answer. A pass collects the windows and their OK and Cancel buttons into
 * a list, then tells the kinds of window apart by which of the two are there. Clicks are posted to
 * the window, while list selection and status bar text go through sent messages. The counters are
 * atomics; message texts and the review status are shared with the caller under one mutex.
 */
#include "tools/host/review_driver_win32.h"

#include <commctrl.h>

#include "review/win32/review_control_ids.h"

namespace tivrel::tools {
namespace {

struct Window {
    HWND handle = nullptr;
    bool messageBox = false;
    bool review = false;  // the review dialog, found by its class; its controls by their ids
    HWND ok = nullptr;
    HWND cancel = nullptr;
    std::wstring text;    // the static texts, for message boxes
};

// Joins the bar's parts with tabs. The tab is added only once there is text, so parts "", "A", "B"
// give "A", tab, "B", with no tab for the empty first part.
std::wstring StatusBarText(HWND aBar) {
    std::wstring text;
    const int parts = static_cast<int>(SendMessageW(aBar, SB_GETPARTS, 0, 0));
    for (int i = 0; i < parts; ++i) {
        // The low word holds the length without the NUL; the high word holds drawing flags. Hence
        // the extra character in the buffer, which is cut off again afterwards.
        const int length = LOWORD(SendMessageW(aBar, SB_GETTEXTLENGTHW, i, 0));
        std::wstring part(static_cast<std::size_t>(length) + 1, L'\0');
        SendMessageW(aBar, SB_GETTEXTW, i, reinterpret_cast<LPARAM>(part.data()));
        part.resize(static_cast<std::size_t>(length));
        if (!text.empty()) text += L'\t';
        text += part;
    }
    return text;
}

// The length asked for first is only a buffer size. The text is cut to what GetWindowTextW really
// copied, which can be less.
std::wstring TextOf(HWND aWindow) {
    const int length = GetWindowTextLengthW(aWindow);
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(aWindow, text.data(), length + 1)));
    return text;
}

std::wstring ClassOf(HWND aWindow) {
    wchar_t name[64] = {};
    GetClassNameW(aWindow, name, 64);
    return name;
}

// Returns TRUE on every path, since FALSE would end the enumeration. Button captions must match
// exactly, while class names are compared without regard to case.
BOOL CALLBACK VisitChild(HWND aChild, LPARAM aWindow) {
    auto* window = reinterpret_cast<Window*>(aWindow);
    if (!IsWindowVisible(aChild)) return TRUE;
    const std::wstring cls = ClassOf(aChild);
    if (lstrcmpiW(cls.c_str(), L"Button") == 0) {
        const std::wstring text = TextOf(aChild);
        if (text == L"OK") window->ok = aChild;
        if (text == L"Cancel") window->cancel = aChild;
    } else if (lstrcmpiW(cls.c_str(), L"Static") == 0) {
        window->text += TextOf(aChild);
    }
    return TRUE;
}

BOOL CALLBACK VisitTop(HWND aHandle, LPARAM aWindows) {
    DWORD process = 0;
    GetWindowThreadProcessId(aHandle, &process);
    if (process != GetCurrentProcessId() || !IsWindowVisible(aHandle)) return TRUE;
    Window window;
    window.handle = aHandle;
    // #32770 is the system's class for dialogs in general, so this alone doesn't make a message
    // box; Run also requires an OK button and no Cancel.
    window.messageBox = ClassOf(aHandle) == L"#32770";
    window.review = ClassOf(aHandle) == review_controls::kFormClassName;
    EnumChildWindows(aHandle, VisitChild, reinterpret_cast<LPARAM>(&window));
    reinterpret_cast<std::vector<Window>*>(aWindows)->push_back(std::move(window));
    return TRUE;
}

}  // namespace

// The thread starts running here. FThread is declared last in the class, so the members that Run
// uses are initialized before it; keep it last.
ReviewDriver::ReviewDriver(Answer aAnswer) : FAnswer(aAnswer), FThread([this] { Run(); }) {}

// Run looks at FStop between passes, so the join may wait for the current pass and its sleep.
ReviewDriver::~ReviewDriver() {
    FStop = true;
    if (FThread.joinable()) FThread.join();
}

std::wstring ReviewDriver::ReviewStatus() const {
    std::lock_guard<std::mutex> lock(FMessagesLock);
    return FReviewStatus;
}

std::vector<std::wstring> ReviewDriver::Messages() const {
    std::lock_guard<std::mutex> lock(FMessagesLock);
    return FMessages;
}

// Sends the parent the notification a real click produces. It is posted, so this thread doesn't
// wait for the handler, which may open a further window that needs an answer.
void ReviewDriver::Press(HWND aButton) {
    PostMessageW(GetParent(aButton), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(aButton), BN_CLICKED),
                 reinterpret_cast<LPARAM>(aButton));
}

void ReviewDriver::Run() {
    // One press per window shown (a later run's window is a new one),
    // repeated only if the window is still up a second later.
    HWND pressed = nullptr;
    DWORD pressedAt = 0;
    while (!FStop) {
        std::vector<Window> windows;
        EnumWindows(VisitTop, reinterpret_cast<LPARAM>(&windows));
        for (const Window& w : windows) {
            // With a press at tick 5000, the same window is passed over at 5050 and pressed again
            // from 6001 on. The unsigned difference stays right when the tick count wraps around.
            const bool fresh = w.handle != pressed || GetTickCount() - pressedAt > 1000;
            if (!fresh) continue;
            HWND button = nullptr;
            if (w.messageBox && w.ok && !w.cancel) {
                std::lock_guard<std::mutex> lock(FMessagesLock);
                FMessages.push_back(w.text);
                Press(w.ok);
                pressed = w.handle;
                pressedAt = GetTickCount();
                // Skips the common press below, so confirmed message boxes don't count in
                // FPresses.
                continue;
            }
            // Set on the first sighting only, and before the press, so it tells when the dialog
            // appeared.
            if (w.ok && w.cancel && FReviewShownAt.load() == 0) FReviewShownAt = GetTickCount();
            if (w.ok && w.cancel && FAnswer != Answer::ProgressCancel) {
                button = FAnswer == Answer::ReviewCancel ? w.cancel : w.ok;
                using namespace review_controls;
                // The excluded list holds the misspellings when its label says
                // so; otherwise every word left in the word list is reported.
                if (FAnswer == Answer::ReviewReportAll && w.review &&
                    TextOf(GetDlgItem(w.handle, idExcludedLabel)).find(L"Misspellings") != std::wstring::npos) {
                    LVITEMW all{};
                    all.stateMask = LVIS_SELECTED;
                    all.state = LVIS_SELECTED;
                    // Item index -1 addresses all items of the list at once. The message is sent,
                    // so the selection is in place before the discard button's click is posted.
                    SendMessageW(GetDlgItem(w.handle, idWordListView), LVM_SETITEMSTATE, static_cast<WPARAM>(-1),
                                 reinterpret_cast<LPARAM>(&all));
                    Press(GetDlgItem(w.handle, idDiscardButton));  // handled before the OK posted next
                }
                std::lock_guard<std::mutex> lock(FMessagesLock);
                // Read before the button is pressed, while the dialog is still up.
                if (w.review) FReviewStatus = StatusBarText(GetDlgItem(w.handle, idMainStatusBar));
            }
            else if (!w.ok && w.cancel && FAnswer == Answer::ProgressCancel)
                button = w.cancel;
            // A window that doesn't fit the chosen answer is left alone and looked at again on the
            // next pass.
            if (!button) continue;
            Press(button);
            pressed = w.handle;
            pressedAt = GetTickCount();
            ++FPresses;
        }
        Sleep(50);
    }
}

}  // namespace tivrel::tools
