// The heap of the checker's process: the dictionaries are Hunspell's
// millions of small blocks, each worker's in a heap of its thread's own.
#pragma once

namespace tivrel::tools {

// First thing in main, before anything is allocated.
void TuneProcessHeap();
// On a worker's thread before it opens its dictionary: asks the system for
// huge pages for the heap this thread allocates from.
void AdviseHugePagesForThisThread();

}  // namespace tivrel::tools
