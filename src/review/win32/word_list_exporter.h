// The export commands of the review dialog: a list's text on the clipboard,
// then, for Word or Excel, the application opened on it.
#pragma once

#include <windows.h>

#include <string_view>

#include "review/review_model.h"
#include "review/word_list_export.h"

namespace tivrel {

enum class TExportedList : std::uint8_t { WordList, Excluded };

// An empty list does nothing. A busy clipboard or an application that cannot
// be created is told through the model's notifier (titled aCaption); the
// review is unchanged either way and the clipboard keeps the text it got.
void ExportWords(const TReviewModel& aModel, TExportedList aList, word_list_export::TTarget aTarget, HWND aOwner,
                 std::u16string_view aCaption);

}  // namespace tivrel
