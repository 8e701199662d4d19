// The review dialog: the review model and, on Windows, the window that shows
// it. Execute is the one door the run uses. Elsewhere there is no window, and
// the review accepts the check pass as it stands (as if OK were pressed at
// once), which lets tools and tests run whole jobs.
#pragma once

#include <memory>

#include "review/review_model.h"
#include "review/review_view.h"

namespace tivrel {

class TSpellerConfirmDialog {
public:
    using TWorkingMode = TReviewModel::TWorkingMode;
    using TOptions = TReviewModel::TOptions;
    // The dialog's owner window (an HWND on Windows), or none.
    using TOwner = void*;

    // The whole review; answers TReviewModel::mrOk (1) or mrCancel (2). After
    // mrOk, aConfirmed holds exactly the words to report and aOptions the
    // options the user left the dialog with; after mrCancel aOptions is
    // unchanged. The progress window is freed before the dialog shows itself.
    // Errors (allocation, a failing speller) propagate to the caller.
    static int Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                       TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                       std::shared_ptr<IWQSpeller> aSpeller);

    explicit TSpellerConfirmDialog(TOwner aOwner = nullptr, TTickSource aTickCount = {});
    ~TSpellerConfirmDialog();
    TSpellerConfirmDialog(const TSpellerConfirmDialog&) = delete;
    TSpellerConfirmDialog& operator=(const TSpellerConfirmDialog&) = delete;

    // What Execute does with this dialog.
    int Run(TOptions& aOptions, const TSegmentDataList& aSegments, TUnknownWordList& aConfirmed,
            TUnknownWordList& aDiscarded, std::shared_ptr<IWQSpeller> aSpeller) {
        return FModel.Run(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
    }

    TReviewModel& Model() { return FModel; }
    // The dialog's window (an HWND on Windows; its controls answer to the ids
    // of review/win32/review_control_ids.h), or none without windows.
    TOwner Handle() const;

private:
    TReviewModel FModel;
    // The platform's view of FModel; none without windows.
    std::unique_ptr<IReviewView> FView;
};

}  // namespace tivrel
