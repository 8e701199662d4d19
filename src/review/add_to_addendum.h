// Adding a word of the review to an addendum: the spellings in which it
// stands in its target texts, the user's choice among them, and the
// instances that the added spellings cover, which leave the word.
#pragma once

#include <string_view>
#include <vector>

#include "review/addendum_dialogs.h"
#include "collections/unknown_word.h"

namespace tivrel {

class TQmAddendumFile;

// The aLength characters at aAt of aText have neither a letter nor a digit
// right before or right after them.
bool IsWholeWordAt(std::u16string_view aText, std::size_t aAt, std::size_t aLength);

// Every spelling of the word in the targets of its instances: each place
// where its text stands as a whole word ignoring case, taken as written
// there. Sorted (case-sensitive, user locale), distinct, all marked; the
// word's own text when no target holds it.
std::vector<TSpelling> GatherSpellings(const TUnknownWord& aWord);

// Keeps, in order, the instances whose target holds an unmarked spelling as
// a whole word (case-sensitive); the others are covered and leave the word.
void PruneInstances(TUnknownWord& aWord, const std::vector<TSpelling>& aSpellings);

// Gathers the spellings, lets the user choose when there are several
// (aDialogs; without dialogs every spelling is taken), adds the marked ones
// to the addendum in order and prunes the instances. False when the user
// cancelled: nothing added, the word unchanged. Saves nothing.
bool AddToAddendum(TUnknownWord& aWord, TQmAddendumFile& aAddendum, IAddendumDialogs* aDialogs);

}  // namespace tivrel
