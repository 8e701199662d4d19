// On Windows the review is shown in its window.
#include "review/speller_confirm_dialog.h"
#include "review/win32/review_window.h"
#include "ui/win32/activation_context.h"

namespace tivrel {

int TSpellerConfirmDialog::Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                                   TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                   std::shared_ptr<IWQSpeller> aSpeller) {
    // The host's manifest may not ask for the themed controls: the dialog's
    // classes are registered, its windows created and its loop run in ours.
    const ui::TOwnControls themed;
    TSpellerConfirmDialog dialog(aOwner);
    return dialog.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
}

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner aOwner, TTickSource aTickCount)
    : FModel(std::move(aTickCount)), FView(std::make_unique<TReviewWindow>(FModel, static_cast<HWND>(aOwner))) {
    FModel.SetView(FView.get());
}

TSpellerConfirmDialog::~TSpellerConfirmDialog() { FModel.SetView(nullptr); }

TSpellerConfirmDialog::TOwner TSpellerConfirmDialog::Handle() const {
    return static_cast<const TReviewWindow&>(*FView).Form();
}

}  // namespace tivrel
