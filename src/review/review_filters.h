// The tests that pick words for the review's filter commands: upper-case
// words, upper-case words that also stand in every source text of their
// segments, and abbreviations.
#pragma once

#include <string_view>

#include "collections/unknown_word.h"

namespace tivrel {

// Every character an upper-case letter: NATO yes; B92, NATO-u, an empty text no.
bool IsUpperCaseWord(std::u16string_view aText);

// aWord occurs in aText (case-sensitive) with no letter right before or right
// after it; digits and signs are boundaries.
bool ContainsWholeWord(std::u16string_view aWord, std::u16string_view aText);

// An upper-case text that stands as a whole word in the source of every
// segment of aWord (a word without a segment to show it fails).
bool IsUpperCaseInEverySource(std::u16string_view aText, const TUnknownWord& aWord);

// A text that ends with a full stop.
bool IsAbbreviation(std::u16string_view aText);

}  // namespace tivrel
