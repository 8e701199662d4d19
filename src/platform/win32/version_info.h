// A string of a file's version resource (FileDescription, FileVersion, ...),
// in the file's first listed translation.
#pragma once

#include <string>

namespace tivrel::platform {

// Empty when the file has no version resource or not that value.
std::u16string VersionInfoString(const std::u16string& aFileName, const wchar_t* aKey);

}  // namespace tivrel::platform
