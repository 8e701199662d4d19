// What a DLL's statically linked C++ runtime would keep across an unload;
// the plug-in and the spelling library it loads both link this.
#pragma once

namespace tivrel {

// Frees the runtime's reserve for exceptions thrown when memory runs out,
// closes the semaphores of its built-in locks and frees the index of its
// thread-local storage, none of which the runtime frees itself. Only at
// unload, once the DLL's own code is done: what the runtime still runs
// afterwards (static destructors, deregistering its frame tables) throws
// nothing, reads no thread-local variable and takes no contended lock.
void ReleaseStaticRuntime() noexcept;

}  // namespace tivrel
