// A view of the review model for tests: it records what the model reports.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "review/review_model.h"
#include "review/review_view.h"

namespace tivrel::testing {

// Records what the model reports and rebuilds the two lists from the
// reports alone, as a window would show them; the "user" is a script run in
// place of the modal loop, whose answer closes the review.
class TRecordingView : public IReviewView {
public:
    explicit TRecordingView(TReviewModel& aModel) : FModel(aModel) {}

    std::function<int()> User = [] { return TReviewModel::mrOk; };
    int Shown = 0;
    int OwnProgressShown = 0, OwnProgressHidden = 0, OwnProgressMaximum = -1;
    std::vector<int> OwnProgressPositions;
    int WordUpdates = 0, ExcludedUpdates = 0;  // open update scopes
    int ModeChanges = 0, OptionsShown = 0, StatusChanges = 0, Relayouts = 0, FontChanges = 0;
    // The list last given the keyboard focus: 'w' word list, 'e' excluded list, 0 none.
    char Focused = 0;
    // The word list as last reported: row count, selected rows, focused row.
    int RowCount = -1;
    std::vector<int> SelectedRows;
    int FocusedRow = -1;
    int RowScrolledTo = -1;
    // Word-list reports outside an update: a window shows each one at once.
    int UnbatchedWordListChanges = 0;
    // The excluded list as the reports built it: texts and selection marks.
    std::vector<std::u16string> ExcludedShown;
    std::vector<bool> ExcludedMarks;

    // True when what the reports built is what the model holds.
    bool ShowsTheModel() const {
        std::vector<std::u16string> texts;
        std::vector<bool> marks;
        for (int i = 0; i < FModel.Excluded().Count(); ++i) {
            texts.push_back(FModel.Excluded()[i].Text);
            marks.push_back(FModel.Excluded()[i].Selected);
        }
        return RowCount == FModel.UnknownWords().Count() && SelectedRows == FModel.SelectedRows() &&
               FocusedRow == FModel.FocusedRow() && ExcludedShown == texts && ExcludedMarks == marks;
    }

    void ShowModal() override {
        ++Shown;
        const int answer = User();
        if (FModel.Closed()) return;
        if (answer == TReviewModel::mrOk) FModel.Ok();
        else if (answer == TReviewModel::mrCancel) FModel.Cancel();
    }
    void BeginUpdateWordList() override { ++WordUpdates; }
    void EndUpdateWordList() override { --WordUpdates; }
    void BeginUpdateExcluded() override { ++ExcludedUpdates; }
    void EndUpdateExcluded() override { --ExcludedUpdates; }
    void WordListChanged() override {
        if (WordUpdates == 0) ++UnbatchedWordListChanges;
        RowCount = FModel.UnknownWords().Count();
        SelectedRows = FModel.SelectedRows();
        FocusedRow = FModel.FocusedRow();
    }
    void ShowWordRow(int aRow) override { RowScrolledTo = aRow; }
    void ExcludedInserted(int aIndex) override {
        ExcludedShown.insert(ExcludedShown.begin() + aIndex, FModel.Excluded()[aIndex].Text);
        ExcludedMarks.insert(ExcludedMarks.begin() + aIndex, FModel.Excluded()[aIndex].Selected);
    }
    void ExcludedDeleted(int aIndex) override {
        ExcludedShown.erase(ExcludedShown.begin() + aIndex);
        ExcludedMarks.erase(ExcludedMarks.begin() + aIndex);
    }
    void ExcludedReset() override {
        ExcludedShown.clear();
        ExcludedMarks.clear();
        for (int i = 0; i < FModel.Excluded().Count(); ++i) ExcludedInserted(i);
    }
    void ExcludedSelectionChanged(int aIndex) override {
        for (int i = 0; i < FModel.Excluded().Count(); ++i)
            if (aIndex < 0 || i == aIndex) ExcludedMarks[static_cast<std::size_t>(i)] = FModel.Excluded()[i].Selected;
    }
    void StatusTextChanged() override { ++StatusChanges; }
    void RelayoutWordList() override { ++Relayouts; }
    void WorkingModeChanged() override { ++ModeChanges; }
    void SpellerOptionsChanged() override { ++OptionsShown; }
    void FontSizeChanged() override { ++FontChanges; }
    void FocusWordList() override { Focused = 'w'; }
    void FocusExcluded() override { Focused = 'e'; }
    void ShowOwnProgress(int aMaximum) override {
        ++OwnProgressShown;
        OwnProgressMaximum = aMaximum;
    }
    void SetOwnProgress(int aPosition) override { OwnProgressPositions.push_back(aPosition); }
    void HideOwnProgress() override { ++OwnProgressHidden; }

private:
    TReviewModel& FModel;
};

// A review model shown by a recording view, with a few readings for tests.
class ScriptedReview : public TReviewModel {
public:
    explicit ScriptedReview(TTickSource aTickCount = {}) : TReviewModel(std::move(aTickCount)), View(*this) {
        View.User = [this] { return User(*this); };
        SetView(&View);
    }
    ~ScriptedReview() { SetView(nullptr); }

    TRecordingView View;
    std::function<int(ScriptedReview&)> User = [](ScriptedReview&) { return mrOk; };

    std::vector<std::u16string> WordTexts() const {
        std::vector<std::u16string> out;
        for (const TUnknownWord* w : UnknownWords()) out.push_back(w->Text());
        return out;
    }
    std::vector<std::u16string> ExcludedTexts() const {
        std::vector<std::u16string> out;
        for (int i = 0; i < Excluded().Count(); ++i) out.push_back(Excluded()[i].Text);
        return out;
    }
    int IndexOfWord(const std::u16string& aText) const { return UnknownWords().IndexOfText(aText); }
    // Texts of the selected rows, in row order.
    std::vector<std::u16string> SelectedTexts() const {
        std::vector<std::u16string> out;
        for (int row : SelectedRows()) out.push_back(UnknownWords()[row]->Text());
        return out;
    }
};

}  // namespace tivrel::testing
