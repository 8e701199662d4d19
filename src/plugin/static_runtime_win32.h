// What the plug-in's statically linked C++ runtime keeps across an unload.
#pragma once

namespace tivrel {

// Frees the runtime's reserve for exceptions thrown when memory runs out,
// which it never frees itself. Only at unload, after the last C++ code of
// the plug-in has run.
void FreeRuntimeReserve() noexcept;

}  // namespace tivrel
