// The review's model: the check pass over a run's segments, the two lists
// between which the user sorts the unknown words (the word list and the
// excluded list), the working mode that gives the excluded list its meaning,
// and the commit that hands the verdict to the run at OK.
//
// Every unknown word of the current pass is owned by FPending and shown in
// exactly one of the two lists. The model also keeps the selection of both
// lists, so that every command is one of its operations. It tells a view
// (review/review_view.h) what changed; without a view nothing is shown and
// the review is accepted as the pass left it.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/text.h"
#include "review/excluded_list.h"
#include "review/review_options.h"
#include "review/review_view.h"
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
    // The list that last had the keyboard focus: the current word is its focused item.
    enum TActiveList : std::uint8_t { alNone, alWordList, alExcluded };

    static constexpr int mrOk = 1;
    static constexpr int mrCancel = 2;

    // Starts in wmDiscard with the default exclusion options. aTickCount
    // replaces the system clock (tests).
    explicit TReviewModel(TTickSource aTickCount = {});
    ~TReviewModel();
    TReviewModel(const TReviewModel&) = delete;
    TReviewModel& operator=(const TReviewModel&) = delete;

    // The view that shows the model (borrowed), or none.
    void SetView(IReviewView* aView) { FView = aView; }

    // The whole review after construction: Initialize, the first check pass,
    // the progress window freed, the view's ShowModal (without a view: Ok at
    // once), and at OK the options written back and CommitReview. Answers
    // mrOk or mrCancel (also without showing anything when the pass did not
    // complete). Errors propagate, after the progress window was freed.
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
    // Sorts the word list by that column; the selection stays on its words.
    void SetSort(TSortColumn aColumn, bool aDescending);
    TSortColumn SortColumn() const { return FSortCol; }
    bool SortDescending() const { return FSortDesc; }

    // The applied exclusion options from the options frame: stored, and the
    // check pass runs again keeping the review.
    void ApplySpellerOptions(TWQSpellerOptions aOptions);
    // The run's speller (for suggestions), or none before Initialize.
    IWQSpeller* Speller() const { return FSpeller.get(); }

    void UpdateStatusText();
    const std::u16string& StatusText() const { return FStatusText; }

    const TUnknownWordSortedList& UnknownWords() const { return FUnknownWords; }
    const TExcludedList& Excluded() const { return FExcluded; }
    const TUnknownWordList& Pending() const { return FPending; }
    std::uint32_t ElapsedTime() const { return FElapsedTime; }
    std::int32_t WordCount() const { return FWordCount; }
    int SegmentCount() const;

    // --- selection of both lists -------------------------------------------
    // Selected rows of the word list, ascending; the focused row or -1.
    std::vector<int> SelectedRows() const;
    bool IsRowSelected(int aRow) const;
    int FocusedRow() const;
    // The word list's selection as the user left it in the view.
    void SetWordSelection(const std::vector<int>& aRows, int aFocusedRow);
    void ClearWordSelection();
    // Selects and focuses the row (nothing when out of range).
    void SelectAndFocusRow(int aRow);
    // The excluded list's selection as the user left it in the view, with the
    // entry that has the caret (-1: none; kept as it was when left out).
    void SetExcludedSelection(const std::vector<int>& aEntries);
    void SetExcludedSelection(const std::vector<int>& aEntries, int aCaret);
    // The excluded entry with the caret, or -1 when it does not exist.
    int ExcludedCaret() const;
    // The list that received the keyboard focus last; alNone until one did.
    TActiveList ActiveList() const { return FActiveList; }
    void SetActiveList(TActiveList aList) { FActiveList = aList; }
    // Row 0 selected and focused, entry 0 selected; nothing else.
    void SelectFirstItems();

    // --- commands ----------------------------------------------------------
    // The selected rows to the excluded list; the row below them takes the focus.
    void DiscardSelection();
    // The selected entries to the word list, which is sorted again.
    void AcceptSelection();
    // Closing the review: Ok commits, Cancel keeps nothing.
    void Ok() { FModalResult = mrOk; }
    void Cancel() { FModalResult = mrCancel; }
    bool Closed() const { return FModalResult != 0; }

    // --- moving many words at once -------------------------------------------
    // What MoveToExcluded does for each of the rows, from the last to the
    // first (the same excluded order, each moved entry selected, the moved
    // rows out of the word list's selection), in one pass: the view hears of
    // it once. Positions out of range and repeated ones are left out.
    void MoveRowsToExcluded(std::vector<int> aRows);
    // What MoveToWordList does for each of the entries, from the last to the
    // first (their words appended in that order), in one pass.
    void MoveEntriesToWordList(std::vector<int> aEntries);

private:
    std::uint32_t Now() const;
    // Steps through the segments; true when all were checked.
    bool CheckSegments(TProgressWindow* aProgress);
    // Tells the view, if there is one.
    void Notify(void (IReviewView::*aHook)());
    void Notify(void (IReviewView::*aHook)(int), int aArgument);
    void UnselectWord(const TUnknownWord* aWord);
    // Keeps a list of the view from repainting for a scope.
    class TUpdateScope;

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
    // The word list's selection and focus follow their words, not positions.
    std::unordered_set<const TUnknownWord*> FSelectedWords;
    const TUnknownWord* FFocusedWord = nullptr;
    int FExcludedCaret = -1;
    TActiveList FActiveList = alNone;
    int FModalResult = 0;
    IReviewView* FView = nullptr;
    TTickSource FTickCount;
    platform::LinguisticComparer FWordComparer;
};

}  // namespace tivrel
