// The global progress window: the one window of the current run, reachable
// from the run driver and from the review's check pass. The slot owns it.
#pragma once

#include <memory>

#include "progress/progress_window.h"

namespace tivrel {

// The current progress window, or nullptr when there is none.
TProgressWindow* ProgressWindow();

// Makes aWindow (not null) the current progress window and returns it. A window
// left over from an unfinished run is freed first, so none is ever orphaned.
TProgressWindow* OpenProgressWindow(std::unique_ptr<TProgressWindow> aWindow);

// The system's progress window, hidden: TProgressDialog on Windows, a
// windowless counter elsewhere. Defined per platform.
std::unique_ptr<TProgressWindow> NewProgressWindow();

// Empties the reference, then frees the window; nothing when there is none.
void FreeProgressWindow();

// Empties the reference if it points to aWindow (a window being destroyed).
void ForgetProgressWindow(const TProgressWindow* aWindow);

}  // namespace tivrel
