// Whether a name typed for a new addendum can become its word file's name.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tivrel {

// Longest full file name that every file function takes.
inline constexpr std::size_t kMaxFileNameLength = 259;

// What is wrong with aName for a word file that starts with aFilePrefix (the
// folder and the base name): nothing when it can be used. The empty name is
// the caller's to refuse quietly.
std::optional<std::u16string> AddendumNameProblem(std::u16string_view aName, std::u16string_view aFilePrefix);

}  // namespace tivrel
