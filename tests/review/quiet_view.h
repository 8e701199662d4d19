// A view of the review model that shows nothing: tests and benchmarks that
// host one component derive from it and forward only the reports it takes.
#pragma once

#include "review/review_view.h"

namespace tivrel::testing {

class TQuietView : public IReviewView {
public:
    void ShowModal() override {}
    void BeginUpdateWordList() override {}
    void EndUpdateWordList() override {}
    void BeginUpdateExcluded() override {}
    void EndUpdateExcluded() override {}
    void WordListChanged() override {}
    void ShowWordRow(int) override {}
    void ExcludedInserted(int) override {}
    void ExcludedDeleted(int) override {}
    void ExcludedReset() override {}
    void ExcludedSelectionChanged(int) override {}
    void StatusTextChanged() override {}
    void RelayoutWordList() override {}
    void WorkingModeChanged() override {}
    void SpellerOptionsChanged() override {}
    void FontSizeChanged() override {}
    void FocusWordList() override {}
    void FocusExcluded() override {}
    void ShowOwnProgress(int) override {}
    void SetOwnProgress(int) override {}
    void HideOwnProgress() override {}
};

}  // namespace tivrel::testing
