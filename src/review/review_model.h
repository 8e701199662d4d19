// The review's model: the check pass over a run's segments, the two lists
// between which the user sorts the unknown words (the word list and the
// excluded list), the working mode that gives the excluded list its meaning,
// and the commit that hands the verdict to the run at OK.
//
// Every unknown word of the current pass is owned by FPending and shown in
// exactly one of the two lists. A window shows the model by overriding the
// view hooks (all no-ops here); the model never needs one.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "platform/text.h"
#include "review/excluded_list.h"
#include "review/review_options.h"
#include "review/unknown_word_sorted_list.h"
#include "progress/progress_window.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/speller_interface.h"

namespace tivrel {

class TReviewModel {
public:
    using TWorkingMode = tivrel::TWorkingMode;
    using enum tivrel::TWorkingMode;
    using TOptions = TReviewOptions;
    enum TSortColumn : std::uint8_t { LsNone, LsWord, LsCount, LsItem };

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Starts in wmDiscard with the default exclusion options. aTickCount
    // replaces the system clock (tests).
    explicit TReviewModel(TTickSource aTickCount = {});
    virtual ~TReviewModel();
    TReviewModel(const TReviewModel&) = delete;
    TReviewModel& operator=(const TReviewModel&) = delete;

    // The whole review after construction: Initialize, the first check pass,
    // the progress window freed, ShowModal, and at OK the options written back
    // and CommitReview. Answers mrOk or mrCancel (also without showing
    // anything when the pass did not complete). Errors propagate, after the
    // progress window was freed.
    int Run(TOptions& aOptions, const TSegmentDataList& aSegments, TUnknownWordList& aConfirmed,
            TUnknownWordList& aDiscarded, std::shared_ptr<IWQSpeller> aSpeller);

    void Initialize(const TOptions& aOptions, const TSegmentDataList& aSegments, TUnknownWordList& aConfirmed,
                    TUnknownWordList& aDiscarded, std::shared_ptr<IWQSpeller> aSpeller);

    const TOptions& Options() const { return FOptions; }
    // The mode first (with its effects), then the record, then the options frame.
    void SetOptions(const TOptions& aOptions);
    TWorkingMode WorkingMode() const { return FOptions.WorkingMode; }
    // On a change: label and menus follow, and a non-empty excluded list trades
    // contents with the word list.
    void SetWorkingMode(TWorkingMode aMode);

    // The check pass with its framing; aKeepReview keeps the excluded words
    // across it as far as they are still unknown. True when every segment was checked.
    bool SpellCheck(bool aKeepReview);
    bool DoSpellCheck();
    void StashExcluded();
    void RestoreExcluded();

    void MoveToExcluded(int aWordListIndex);
    void MoveToWordList(int aExcludedIndex);
    bool IsDiscarded(std::u16string_view aWord, int& aIndex) const;
    bool IsDiscarded(std::u16string_view aWord) const;
    void AcceptWord(std::u16string_view aWord);
    void DiscardWord(std::u16string_view aWord);
    // Moves every word list row to the excluded list and the former excluded
    // words to the word list, in their former order.
    void ExchangeLists();
    // Distributes the words to the run's lists by working mode (at OK).
    void CommitReview();

    int CompareWords(const TUnknownWord& aLeft, const TUnknownWord& aRight) const;
    // Puts the word list in display order again (CompareWords).
    void SortWordList();
    void SetSort(TSortColumn aColumn, bool aDescending);
    TSortColumn SortColumn() const { return FSortCol; }
    bool SortDescending() const { return FSortDesc; }

    void UpdateStatusText();
    const std::u16string& StatusText() const { return FStatusText; }

    const TUnknownWordSortedList& UnknownWords() const { return FUnknownWords; }
    const TExcludedList& Excluded() const { return FExcluded; }
    const TUnknownWordList& Pending() const { return FPending; }
    std::uint32_t ElapsedTime() const { return FElapsedTime; }
    std::int32_t WordCount() const { return FWordCount; }
    int SegmentCount() const;

protected:
    // --- view hooks -------------------------------------------------------
    // Shows the dialog modally; answers mrOk or mrCancel.
    virtual int ShowModal() { return mrOk; }
    virtual void BeginUpdateWordList() {}
    virtual void EndUpdateWordList() {}
    virtual void BeginUpdateExcluded() {}
    virtual void EndUpdateExcluded() {}
    // The word list shows FUnknownWords; its row count is now aCount.
    virtual void WordRowCountChanged(int /*aCount*/) {}
    // The excluded list's entries changed: one inserted or deleted, or all anew
    // (entries and selection marks).
    virtual void ExcludedInserted(int /*aIndex*/) {}
    virtual void ExcludedDeleted(int /*aIndex*/) {}
    virtual void ExcludedReset() {}
    // The selection mark of one entry, or of all entries for -1, changed.
    virtual void ExcludedSelectionChanged(int /*aIndex*/) {}
    // Selection of the word list (the control keeps it).
    virtual void ClearWordSelection() {}
    virtual void SelectFirstWordRow() {}
    virtual void StatusTextChanged() {}
    virtual void RelayoutWordList() {}
    // Excluded list's label and the popup menus for the current mode.
    virtual void WorkingModeChanged() {}
    virtual void OptionsFrameShow(TWQSpellerOptions /*aOptions*/) {}
    // The dialog's own progress bar, used when no progress window exists.
    virtual void ShowOwnProgress(int /*aMaximum*/) {}
    virtual void SetOwnProgress(int /*aPosition*/) {}
    virtual void HideOwnProgress() {}
    virtual void Pause(unsigned aMilliseconds);

    void SelectFirstItems();
    void SetExcludedSelected(int aIndex, bool aSelected) { FExcluded.SetSelected(aIndex, aSelected); }
    TExcludedList& MutableExcluded() { return FExcluded; }

private:
    std::uint32_t Now() const;
    // Steps through the segments; true when all were checked.
    bool CheckSegments(TProgressWindow* aProgress);

    TOptions FOptions;
    const TSegmentDataList* FSegments = nullptr;
    TUnknownWordList FPending;
    TUnknownWordList* FConfirmed = nullptr;
    TUnknownWordList* FDiscarded = nullptr;
    TUnknownWordSortedList FUnknownWords;
    TExcludedList FExcluded;
    std::shared_ptr<IWQSpeller> FSpeller;
    TSortColumn FSortCol = LsNone;
    bool FSortDesc = false;
    std::uint32_t FElapsedTime = 0;
    std::int32_t FWordCount = 0;
    std::u16string FStatusText;
    TTickSource FTickCount;
    platform::LinguisticComparer FWordComparer;
};

}  // namespace tivrel
