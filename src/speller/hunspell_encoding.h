// The dictionary encodings that the binding understands, by the names that
// Hunspell reports ("SET" of the affix file), with their Windows code pages.
#pragma once

#include <optional>
#include <string_view>

namespace tivrel {

// The code page of a dictionary encoding name, compared without regard to
// the case of A-Z; nothing for a name outside the table.
std::optional<unsigned> CodePageOfDictionaryEncoding(std::string_view aName);

}  // namespace tivrel
