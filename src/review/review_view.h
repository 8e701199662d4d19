// What the review model asks of whatever shows it: the dialog's window on
// Windows, a recording view in tests. The model keeps every fact (rows,
// entries, selections, texts, mode); a notification only says which of them
// changed, and the view reads them back from the model. What the user does
// reaches the model as calls of its operations, never through the view.
#pragma once

namespace tivrel {

class IReviewView {
public:
    virtual ~IReviewView() = default;

    // Shows the review and returns once the model was closed (Ok or Cancel);
    // a view that must end otherwise (the window went away) calls Cancel.
    virtual void ShowModal() = 0;

    // A list may wait with repainting between the outermost Begin and its End
    // (calls nest); the model ends every update it began, also on an error.
    virtual void BeginUpdateWordList() = 0;
    virtual void EndUpdateWordList() = 0;
    virtual void BeginUpdateExcluded() = 0;
    virtual void EndUpdateExcluded() = 0;

    // The word list's rows changed: their number, order, selection or focus.
    virtual void WordListChanged() = 0;
    // The row must be scrolled into view.
    virtual void ShowWordRow(int aRow) = 0;

    // The excluded list's entries: one inserted or deleted at a position, or
    // all anew (entries and selection marks).
    virtual void ExcludedInserted(int aIndex) = 0;
    virtual void ExcludedDeleted(int aIndex) = 0;
    virtual void ExcludedReset() = 0;
    // The selection mark of one entry changed, or of all entries for -1.
    virtual void ExcludedSelectionChanged(int aIndex) = 0;

    virtual void StatusTextChanged() = 0;
    // The word list must re-fit its columns to its rows.
    virtual void RelayoutWordList() = 0;
    // The excluded list's meaning changed: its label, the mode's menus.
    virtual void WorkingModeChanged() = 0;
    // The exclusion options shown for editing are the model's again.
    virtual void SpellerOptionsChanged() = 0;
    // The dialog's font size changed: the dialog is laid out again.
    virtual void FontSizeChanged() = 0;
    // The list that must get the keyboard focus (if it can be seen).
    virtual void FocusWordList() = 0;
    virtual void FocusExcluded() = 0;

    // The view's own progress bar, for a check pass without a progress window.
    virtual void ShowOwnProgress(int aMaximum) = 0;
    virtual void SetOwnProgress(int aPosition) = 0;
    virtual void HideOwnProgress() = 0;

protected:
    IReviewView() = default;
    IReviewView(const IReviewView&) = default;
    IReviewView& operator=(const IReviewView&) = default;
};

}  // namespace tivrel
