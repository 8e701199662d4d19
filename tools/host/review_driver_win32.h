// Presses a button of the plug-in's review dialog as soon as it is shown, from
// a second thread, the way a person would: it finds the dialog among this
// process's windows (a visible top-level window with both an "OK" and a
// "Cancel" button) and clicks the chosen one. Used for unattended runs.
#pragma once

#include <windows.h>

#include <atomic>
#include <thread>

namespace tivrel::tools {

class ReviewDriver {
public:
    enum class Answer { Ok, Cancel };
    explicit ReviewDriver(Answer aAnswer);
    ~ReviewDriver();  // stops the thread
    ReviewDriver(const ReviewDriver&) = delete;
    ReviewDriver& operator=(const ReviewDriver&) = delete;

    int Presses() const { return FPresses.load(); }

private:
    void Run();

    Answer FAnswer;
    std::atomic<bool> FStop{false};
    std::atomic<int> FPresses{0};
    std::thread FThread;
};

}  // namespace tivrel::tools
