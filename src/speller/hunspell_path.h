// How a file's path reaches Hunspell, whose file functions take 8-bit text.
#pragma once

#include <string>

namespace tivrel {

struct THunspellPath {
    std::string Bytes;
    // UTF-8 behind the "\\?\" prefix: only a library built to take that form
    // (ours is) opens it; any other reads a name that does not exist.
    bool Extended = false;
};

using TShortPathNameFn = std::u16string (*)(const std::u16string&);

// The path in the system's narrow form when every character has one, else
// its short (8.3) name when that has one, else the extended UTF-8 form. The
// path is absolute and names an existing file.
THunspellPath HunspellPathOf(const std::u16string& aPath, TShortPathNameFn aShortPathName);

}  // namespace tivrel
