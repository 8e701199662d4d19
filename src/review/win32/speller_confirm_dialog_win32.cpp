// On Windows the review is shown in its window.
#include "review/speller_confirm_dialog.h"
#include "review/win32/review_window.h"

namespace tivrel {

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner aOwner, TTickSource aTickCount)
    : FModel(std::move(aTickCount)), FView(std::make_unique<TReviewWindow>(FModel, static_cast<HWND>(aOwner))) {
    FModel.SetView(FView.get());
}

TSpellerConfirmDialog::~TSpellerConfirmDialog() { FModel.SetView(nullptr); }

TSpellerConfirmDialog::TOwner TSpellerConfirmDialog::Handle() const {
    return static_cast<const TReviewWindow&>(*FView).Form();
}

}  // namespace tivrel
