// A dictionary's own first word, by which an opened dictionary shows that it
// was read as intended.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tivrel {

// The first entry of a ".dic" file's text (the line after the word count),
// without its affix flags and morphological fields, in the file's own
// encoding. Nothing when the file has no entry.
std::optional<std::string> FirstDictionaryWord(std::string_view aDicBytes);

}  // namespace tivrel
