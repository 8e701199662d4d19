#include "progress/progress_global.h"

namespace tivrel {

namespace {
// A plain pointer, not a smart one: it must not be torn down by static
// destruction while another global (the declaration) may still free it.
TProgressWindow* gProgressWindow = nullptr;
}  // namespace

TProgressWindow* ProgressWindow() { return gProgressWindow; }

TProgressWindow* OpenProgressWindow(std::unique_ptr<TProgressWindow> aWindow) {
    FreeProgressWindow();
    gProgressWindow = aWindow.release();
    return gProgressWindow;
}

void FreeProgressWindow() {
    std::unique_ptr<TProgressWindow> window(gProgressWindow);
    gProgressWindow = nullptr;
}

void ForgetProgressWindow(const TProgressWindow* aWindow) {
    if (gProgressWindow == aWindow) gProgressWindow = nullptr;
}

}  // namespace tivrel
