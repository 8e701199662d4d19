// Text comparisons of the speller's exclusion options.
#pragma once

#include <string_view>

namespace tivrel {

// True when the target repeats the source except for white space at the
// ends and characters that are neither letters nor digits.
bool IsSimilarText(std::u16string_view aSource, std::u16string_view aTarget);

// Finds aWord in aText (case-sensitive) where no letter touches it on either
// side; aPosition receives the 1-based start of the first such occurrence,
// or 0 when there is none.
bool FindWholeWord(std::u16string_view aWord, std::u16string_view aText, std::size_t& aPosition);

// True when the text holds at least one Cyrillic letter (the dictionary's
// script); combining marks and signs of the Cyrillic blocks do not count.
bool HasCyrillicLetter(std::u16string_view aText);

}  // namespace tivrel
