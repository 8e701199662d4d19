// Backslash escapes (\n, \r, \t) that some hosts leave in segment texts.
#pragma once

#include <string>
#include <string_view>

#include "segment/options.h"

namespace tivrel::segment {

// A copy in which each escape (a backslash not preceded by a backslash, and
// n, r or t) became two spaces, so that every position stays where it was.
std::u16string CleanRTFEscapes(std::u16string_view aText);
void CleanRTFEscapesInPlace(std::u16string& aText);

// Whether the options ask to clean this text.
bool WantsRTFCleaning(std::u16string_view aText, TOptions aOptions);

}  // namespace tivrel::segment
