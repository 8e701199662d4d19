/*
 * Runs one review on a dialog that exists only for this call, so model and view are gone once the
 * caller has the result.
 */
#include "review/speller_confirm_dialog.h"

namespace tivrel {

int TSpellerConfirmDialog::Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                                   TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                   std::shared_ptr<IWQSpeller> aSpeller) {
    TSpellerConfirmDialog dialog(aOwner);
    return dialog.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
}

}  // namespace tivrel
