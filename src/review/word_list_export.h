// The texts that hand a review list to other programs: one line per word,
// each ended by CR LF; for a spreadsheet the word, a TAB and its number of
// instances, so that pasting fills two columns.
#pragma once

#include <cstdint>
#include <string>

#include "review/excluded_list.h"
#include "review/unknown_word_sorted_list.h"

namespace tivrel::word_list_export {

enum class TTarget : std::uint8_t { Clipboard, Word, Excel };

// The word list's words in display order.
std::u16string ExportText(const TUnknownWordSortedList& aWords, TTarget aTarget);
// The excluded list's entries in list order; the count is the entry's word's.
std::u16string ExportText(const TExcludedList& aExcluded, TTarget aTarget);

}  // namespace tivrel::word_list_export
