#include "progress/progress_global.h"

#include "platform/global_ref.h"

namespace tivrel {

namespace {
// Not a smart pointer: it must not be torn down by static destruction while
// another global (the declaration) may still free the window.
constinit platform::TGlobalRef<TProgressWindow> gProgressWindow;
}  // namespace

TProgressWindow* ProgressWindow() { return gProgressWindow.Get(); }

TProgressWindow* OpenProgressWindow(std::unique_ptr<TProgressWindow> aWindow) {
    FreeProgressWindow();
    gProgressWindow.SetIfEmpty(aWindow.release());
    return gProgressWindow.Get();
}

void FreeProgressWindow() { std::unique_ptr<TProgressWindow> window(gProgressWindow.Release()); }

void ForgetProgressWindow(const TProgressWindow* aWindow) { gProgressWindow.Forget(aWindow); }

}  // namespace tivrel
