// What the run keeps of the review between runs and hands to the review
// dialog: the working mode, the exclusion options and the addendum set.
#pragma once

#include <cstdint>
#include <string>

#include "speller/speller_interface.h"

namespace tivrel {

class TQmAddendumFilesList;

// One byte, in this order; the options file stores it as is.
enum TWorkingMode : std::uint8_t {
    wmDiscard = 0,  // "False Alarms": every unknown word is an error unless moved aside
    wmAccept = 1,   // "Real Misspellings": only the words moved aside are errors
};

struct TReviewOptions {
    TWorkingMode WorkingMode = wmDiscard;
    TWQSpellerOptions Speller;
    // The run's addendum set; borrowed, never owned or freed by the review.
    TQmAddendumFilesList* Addendums = nullptr;
    // Where the run keeps its state files (shown by the About box).
    std::u16string StateFolder;
};

}  // namespace tivrel
