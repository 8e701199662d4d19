// Without windows the review has no view: the pass runs, and the words are
// committed as the pass left them.
#include "review/speller_confirm_dialog.h"

namespace tivrel {

int TSpellerConfirmDialog::Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                                   TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                   std::shared_ptr<IWQSpeller> aSpeller) {
    TSpellerConfirmDialog dialog(aOwner);
    return dialog.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
}

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner /*aOwner*/, TTickSource aTickCount)
    : FModel(std::move(aTickCount)) {}

TSpellerConfirmDialog::~TSpellerConfirmDialog() = default;

TSpellerConfirmDialog::TOwner TSpellerConfirmDialog::Handle() const { return nullptr; }

}  // namespace tivrel
