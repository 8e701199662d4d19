#include "progress/progress_global.h"

namespace tivrel {

// No windows here: the counter alone keeps the run's cancel flag and totals.
std::unique_ptr<TProgressWindow> NewProgressWindow() { return std::make_unique<TProgressWindow>(); }

}  // namespace tivrel
