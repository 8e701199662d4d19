// The review dialog: the review model on screen. Execute is the one door the
// run uses. On Windows it is a resizable modal window; elsewhere there is no
// window, and the review accepts the check pass as it stands (as if OK were
// pressed at once), which lets tools and tests run whole jobs.
#pragma once

#include <memory>

#include "review/review_model.h"

namespace tivrel {

class TSpellerConfirmDialog : public TReviewModel {
public:
    // The dialog's owner window (an HWND on Windows), or none.
    using TOwner = void*;

    // The whole review; answers mrOk (1) or mrCancel (2). After mrOk,
    // aConfirmed holds exactly the words to report and aOptions the options
    // the user left the dialog with; after mrCancel aOptions is unchanged.
    // The progress window is freed before the dialog shows itself. Errors
    // (allocation, a failing speller) propagate to the caller.
    static int Execute(TOwner aOwner, TOptions& aOptions, const TSegmentDataList& aSegments,
                       TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                       std::shared_ptr<IWQSpeller> aSpeller);

    explicit TSpellerConfirmDialog(TOwner aOwner = nullptr, TTickSource aTickCount = {});
    ~TSpellerConfirmDialog() override;

    // The window's parts (Windows: review/win32/confirm_window.h).
    struct TWindow;
    TWindow* Window() const { return FWindow.get(); }

protected:
    int ShowModal() override;
    void BeginUpdateWordList() override;
    void EndUpdateWordList() override;
    void BeginUpdateExcluded() override;
    void EndUpdateExcluded() override;
    void WordRowCountChanged(int aCount) override;
    void ExcludedInserted(int aIndex) override;
    void ExcludedDeleted(int aIndex) override;
    void ExcludedReset() override;
    void ExcludedSelectionChanged(int aIndex) override;
    void ClearWordSelection() override;
    void SelectFirstWordRow() override;
    void StatusTextChanged() override;
    void RelayoutWordList() override;
    void WorkingModeChanged() override;
    void OptionsFrameShow(TWQSpellerOptions aOptions) override;
    void ShowOwnProgress(int aMaximum) override;
    void SetOwnProgress(int aPosition) override;
    void HideOwnProgress() override;
    void Pause(unsigned aMilliseconds) override;

private:
    friend struct TWindow;
    std::unique_ptr<TWindow> FWindow;
};

}  // namespace tivrel
