// A fake speller and a scripted review for the review model's tests.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "review/review_model.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/speller_interface.h"

namespace tivrel::testing {

// Splits the target at spaces; every word not in Known is unknown.
class FakeSpeller : public IWQSpeller {
public:
    std::set<std::u16string> Known;
    bool IsEnabled = true;
    int Reloads = 0;
    int Checks = 0;
    std::vector<TWQSpellerOptions> OptionsSeen;
    // Runs after each segment is checked (e.g. to press Cancel).
    std::function<void(int aChecks)> AfterCheck;

    bool Enabled() override { return IsEnabled; }
    int Check(const TSegmentData& aSegment, TWQSpellerOptions aOptions, int& aTotalWords,
              const TWQSpellerReportProc& aProc) override {
        ++Checks;
        OptionsSeen.push_back(aOptions);
        aTotalWords = 0;
        int unknown = 0;
        std::u16string word;
        auto flush = [&] {
            if (word.empty()) return;
            ++aTotalWords;
            if (!Known.count(word)) {
                ++unknown;
                aProc(word);
            }
            word.clear();
        };
        for (char16_t c : aSegment.Target()) {
            if (c == u' ') flush();
            else word.push_back(c);
        }
        flush();
        if (AfterCheck) AfterCheck(Checks);
        return unknown;
    }
    int GetSuggestions(const std::u16string&, TStringArray& aSuggestions) override {
        aSuggestions.clear();
        return 0;
    }
    void ReloadSpecialWords() override { ++Reloads; }
};

inline TSegmentDataList Segments(std::initializer_list<const char16_t*> aTargets) {
    TSegmentDataList list;
    std::intptr_t id = 1;
    for (const char16_t* t : aTargets)
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(id++), u"", t));
    return list;
}

// A review whose "user" is a script run in place of the modal loop.
class ScriptedReview : public TReviewModel {
public:
    using TReviewModel::TReviewModel;
    std::function<int(ScriptedReview&)> User = [](ScriptedReview&) { return mrOk; };
    int Shown = 0;
    int OwnProgressShown = 0, OwnProgressHidden = 0, OwnProgressMaximum = -1;
    std::vector<int> OwnProgressPositions;
    int WordUpdates = 0, ExcludedUpdates = 0;  // open update scopes
    int ModeChanges = 0;
    int RowCount = -1;
    bool FirstRowSelected = false;

    using TReviewModel::SelectFirstItems;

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

protected:
    int ShowModal() override {
        ++Shown;
        return User(*this);
    }
    void BeginUpdateWordList() override { ++WordUpdates; }
    void EndUpdateWordList() override { --WordUpdates; }
    void BeginUpdateExcluded() override { ++ExcludedUpdates; }
    void EndUpdateExcluded() override { --ExcludedUpdates; }
    void WordRowCountChanged(int aCount) override { RowCount = aCount; }
    void ClearWordSelection() override { FirstRowSelected = false; }
    void SelectFirstWordRow() override { FirstRowSelected = true; }
    void WorkingModeChanged() override { ++ModeChanges; }
    void ShowOwnProgress(int aMaximum) override {
        ++OwnProgressShown;
        OwnProgressMaximum = aMaximum;
    }
    void SetOwnProgress(int aPosition) override { OwnProgressPositions.push_back(aPosition); }
    void HideOwnProgress() override { ++OwnProgressHidden; }
    void Pause(unsigned) override {}
};

// Texts of a run list with the number of segments of each.
using TContents = std::map<std::u16string, std::size_t>;
inline TContents Contents(const TUnknownWordList& aList) {
    TContents out;
    for (int i = 0; i < aList.Count(); ++i)
        out.emplace(aList.GetUnknownWord(i)->Text(), aList.GetUnknownWord(i)->Data().size());
    return out;
}

}  // namespace tivrel::testing
