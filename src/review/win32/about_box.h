// The About box: a small modal window owned by the review dialog that shows
// the details of TAboutDetails and copies them to the clipboard.
#pragma once

#include <windows.h>

#include "platform/notifier.h"
#include "review/about_details.h"
#include "review/review_model.h"

namespace tivrel {

namespace about_controls {
enum : int {
    idCopy = 520,
    idProduct = 521,
    idFirstLabel = 530,  // then one label per line of AboutLines
    idFirstValue = 540,  // and its value
};
}

// The details of this plug-in and of the review's speller and options.
TAboutDetails AboutDetailsOf(const TReviewModel& aModel);

// Shows the box until OK, Esc or the close box; aOwner is disabled meanwhile.
// A clipboard that stays busy is told through aNotifier.
void RunAboutBox(HWND aOwner, const TAboutDetails& aDetails, platform::Notifier& aNotifier);

}  // namespace tivrel
