// Without windows the review has no view: the pass runs, and the words are
// committed as the pass left them.
#include "review/speller_confirm_dialog.h"

namespace tivrel {

TSpellerConfirmDialog::TSpellerConfirmDialog(TOwner /*aOwner*/, TTickSource aTickCount)
    : FModel(std::move(aTickCount)) {}

TSpellerConfirmDialog::~TSpellerConfirmDialog() = default;

TSpellerConfirmDialog::TOwner TSpellerConfirmDialog::Handle() const { return nullptr; }

}  // namespace tivrel
