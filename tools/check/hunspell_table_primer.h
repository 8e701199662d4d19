// Hunspell (1.7.1 and before) fills a process-wide case table, without a
// lock, when it opens its first UTF-8 dictionary: dictionaries opened side
// by side from nothing race on it. While one tiny UTF-8 dictionary is open
// the table exists, and later openings only reuse it. (They still count
// their uses without a lock, which matters only as they close: all of them,
// in one thread, after the checking.)
#pragma once

#include "speller/hunspell_library.h"

namespace tivrel::tools {

class THunspellTablePrimer {
public:
    // Opens the tiny dictionary from files in the temporary folder, removed
    // at once; aLibrary must be loaded and outlive the primer.
    explicit THunspellTablePrimer(const THunspellLibrary& aLibrary);
    ~THunspellTablePrimer();
    THunspellTablePrimer(const THunspellTablePrimer&) = delete;
    THunspellTablePrimer& operator=(const THunspellTablePrimer&) = delete;

    // False when the files could not be written or opened: then the
    // dictionaries must be opened one at a time.
    bool Primed() const { return FHandle != nullptr; }

private:
    const THunspellLibrary& FLibrary;
    THunHandle FHandle = nullptr;
};

}  // namespace tivrel::tools
