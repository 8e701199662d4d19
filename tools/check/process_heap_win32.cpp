#include "tools/check/process_heap.h"

namespace tivrel::tools {

// The Windows heap takes no such settings.
void TuneProcessHeap() {}
void AdviseHugePagesForThisThread() {}

}  // namespace tivrel::tools
