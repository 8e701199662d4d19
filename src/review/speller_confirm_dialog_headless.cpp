// Without windows the review has nothing to show: the pass runs, and the
// words are committed as the pass left them.
#include "review/speller_confirm_dialog.h"

namespace tivrel {

struct TSpellerConfirmDialog::TWindow {};

int TSpellerConfirmDialog::Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                                   TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                                   std::shared_ptr<IWQSpeller> aSpeller) {
    TSpellerConfirmDialog dialog(aOwner);
    return dialog.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
}

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner /*aOwner*/, TTickSource aTickCount)
    : TReviewModel(std::move(aTickCount)) {}
TSpellerConfirmDialog::~TSpellerConfirmDialog() = default;

int TSpellerConfirmDialog::ShowModal() { return mrOk; }
void TSpellerConfirmDialog::BeginUpdateWordList() {}
void TSpellerConfirmDialog::EndUpdateWordList() {}
void TSpellerConfirmDialog::BeginUpdateExcluded() {}
void TSpellerConfirmDialog::EndUpdateExcluded() {}
void TSpellerConfirmDialog::WordRowCountChanged(int) {}
void TSpellerConfirmDialog::ExcludedInserted(int) {}
void TSpellerConfirmDialog::ExcludedDeleted(int) {}
void TSpellerConfirmDialog::ExcludedReset() {}
void TSpellerConfirmDialog::ExcludedSelectionChanged(int) {}
void TSpellerConfirmDialog::ClearWordSelection() {}
void TSpellerConfirmDialog::SelectFirstWordRow() {}
void TSpellerConfirmDialog::StatusTextChanged() {}
void TSpellerConfirmDialog::RelayoutWordList() {}
void TSpellerConfirmDialog::WorkingModeChanged() {}
void TSpellerConfirmDialog::OptionsFrameShow(TWQSpellerOptions) {}
void TSpellerConfirmDialog::ShowOwnProgress(int) {}
void TSpellerConfirmDialog::SetOwnProgress(int) {}
void TSpellerConfirmDialog::HideOwnProgress() {}
void TSpellerConfirmDialog::Pause(unsigned aMilliseconds) { TReviewModel::Pause(aMilliseconds); }

}  // namespace tivrel
