// Answers the plug-in's windows for unattended runs, from a second thread,
// the way a person would: it looks among this process's visible top-level
// windows for the review dialog (buttons "OK" and "Cancel"; its other
// controls it finds by their ids), the progress window (only "Cancel") and
// message boxes (only "OK"), and clicks. Message boxes are always confirmed,
// and their texts kept so that nothing is lost.
#pragma once

#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tivrel::tools {

class ReviewDriver {
public:
    enum class Answer {
        ReviewOk,        // press OK in the review dialog
        ReviewReportAll, // judge every unknown word a misspelling, then press OK
        ReviewCancel,    // press Cancel in the review dialog
        ProgressCancel,  // press Cancel in the progress window
    };
    explicit ReviewDriver(Answer aAnswer);
    ~ReviewDriver();  // stops the thread
    ReviewDriver(const ReviewDriver&) = delete;
    ReviewDriver& operator=(const ReviewDriver&) = delete;

    // How often the chosen button was pressed.
    int Presses() const { return FPresses.load(); }
    // Texts of the message boxes confirmed so far.
    std::vector<std::wstring> Messages() const;
    // The review dialog's status bar as it read when the button was pressed.
    std::wstring ReviewStatus() const;
    // Tick count when the review dialog was first seen (0: never).
    DWORD ReviewShownAt() const { return FReviewShownAt.load(); }

private:
    void Run();
    void Press(HWND aButton);

    Answer FAnswer;
    std::atomic<bool> FStop{false};
    std::atomic<int> FPresses{0};
    std::atomic<DWORD> FReviewShownAt{0};
    mutable std::mutex FMessagesLock;
    std::vector<std::wstring> FMessages;
    std::wstring FReviewStatus;
    std::thread FThread;
};

}  // namespace tivrel::tools
