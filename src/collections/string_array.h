// A growable list of UTF-16 strings (suggestions).
#pragma once

#include <string>
#include <vector>

namespace tivrel {

// A suggestion list.
using TStringArray = std::vector<std::u16string>;

}  // namespace tivrel
