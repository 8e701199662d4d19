// What the plug-in's statically linked C++ runtime would keep across an unload.
#pragma once

namespace tivrel {

// Frees the runtime's reserve for exceptions thrown when memory runs out and
// closes the semaphores of its built-in locks, neither of which the runtime
// frees itself. Only at unload, once the plug-in's own code is done: what
// the runtime still runs afterwards (static destructors, deregistering its
// frame tables) throws nothing and takes no contended lock.
void ReleaseStaticRuntime() noexcept;

}  // namespace tivrel
