/*
 * Makes the Windows progress window, a TProgressDialog at the screen's DPI.
 */
#include "progress/progress_global.h"
#include "progress/win32/progress_dialog.h"

namespace tivrel {

std::unique_ptr<TProgressWindow> NewProgressWindow() { return std::make_unique<TProgressDialog>(); }

}  // namespace tivrel
