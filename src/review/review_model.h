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
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/launcher.h"
#include "platform/notifier.h"
#include "platform/text.h"
#include "review/addendum_dialogs.h"
#include "review/excluded_list.h"
#include "review/review_options.h"
#include "review/review_view.h"
#include "review/unknown_word_sorted_list.h"
#include "progress/progress_window.h"
#include "collections/segment_data.h"
#include "collections/unknown_word_list.h"
#include "speller/speller_interface.h"

namespace tivrel {

class TQmAddendumFile;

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
    // Font sizes of the dialog, in points: while it is built, from its
    // activation on, and the range of the font commands.
    static constexpr int kBuildFontSize = 9;
    static constexpr int kActiveFontSize = 10;
    static constexpr int kMinFontSize = 8;
    static constexpr int kMaxFontSize = 14;

    // A test on a word-list row (its word), on an excluded entry (its text and word).
    using TRowTest = std::function<bool(const TUnknownWord& aWord)>;
    using TEntryTest = std::function<bool(const std::u16string& aText, const TUnknownWord& aWord)>;

    // Starts in wmDiscard with the default exclusion options. aTickCount
    // replaces the system clock (tests).
    explicit TReviewModel(TTickSource aTickCount = {});
    ~TReviewModel();
    TReviewModel(const TReviewModel&) = delete;
    TReviewModel& operator=(const TReviewModel&) = delete;

    // The view that shows the model (borrowed), or none.
    void SetView(IReviewView* aView) { FView = aView; }
    // Where messages to the user and the help viewer go (borrowed; tests replace them).
    void SetNotifier(platform::Notifier& aNotifier) { FNotifier = &aNotifier; }
    void SetLauncher(platform::Launcher& aLauncher) { FLauncher = &aLauncher; }
    platform::Notifier& Notifier() const { return *FNotifier; }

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
    // The menus name their commands after the mode only once the mode changed.
    bool ModeMenusNamed() const { return FModeMenusNamed; }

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
    int SelectedRowCount() const { return static_cast<int>(FSelectedWords.size()); }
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
    // Moves every row that passes the test to the excluded list; the rows
    // that were selected and stay keep their selection, the focus stays on
    // its row when it stays (else the first reselected row, else row 0), and
    // the active list (the word list when none) gets the keyboard focus.
    void DiscardWhere(const TRowTest& aTest);
    // Moves every entry that passes the test to the word list, which is
    // sorted again with the moved rows selected and the first of them
    // focused; the active list (the excluded list when none) gets the focus.
    void AcceptWhere(const TEntryTest& aTest);
    // The selected rows to the excluded list; the focus lands on the first
    // remaining row at or after the formerly focused one.
    void DiscardSelection();
    void DiscardAll();
    void DiscardUpperCase();
    void DiscardUpperCaseInSource();
    void DiscardAbbreviations();
    // The selected entries to the word list.
    void AcceptSelection();
    // Every entry to the word list; row 0 alone is selected.
    void AcceptAll();
    void AcceptUpperCase();
    void AcceptUpperCaseInSource();
    void AcceptAbbreviations();
    // The other working mode, and a message that says what it asks for.
    void SwapWorkingMode();

    // The dialog's font size in points; kept within the range of the commands.
    int FontSize() const { return FFontSize; }
    void SetFontSize(int aSize);
    void EnlargeFont() { SetFontSize(FFontSize + 1); }
    void ReduceFont() { SetFontSize(FFontSize - 1); }
    // The dialog became active: the active font size, then the first items.
    void Activate();
    // Row 0 focused and selected with the focus in the word list; entry 0
    // alone selected, and the focus there when the word list has no rows.
    void FocusFirstItems();
    // Opens the help file next to the plug-in in the help viewer.
    void ShowHelp();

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

    // --- addendums --------------------------------------------------------------
    // The addendum dialogs (borrowed). Without them every spelling of a word
    // is added and the two dialog commands do nothing.
    void SetAddendumDialogs(IAddendumDialogs* aDialogs) { FAddendumDialogs = aDialogs; }
    // Adds the selected rows (entries) to the addendum at that position of
    // the options' set (AddToAddendum, one after the other from the last);
    // a word left without instances leaves the review, and the row (entry)
    // at the last such place, or the last one, becomes current. The addendum
    // is saved at once; when that fails the user hears it once and its new
    // words stay in memory, to be written by the next save.
    void AddSelectedRowsToAddendum(int aPosition);
    void AddSelectedEntriesToAddendum(int aPosition);
    // The addendum manager on the options' set, then the set refreshed from disk.
    void ManageAddendums();
    // The folder dialog; a folder chosen becomes the set's folder, after the
    // old set's unsaved words were written (else the folder stays).
    void SetAddendumFolder();

private:
    TQmAddendumFile* AddendumAt(int aPosition) const;
    // The word's position in FPending, or -1 when the review does not own it.
    int PendingIndexOf(TUnknownWord* aWord);
    void FreePending(TUnknownWord* aWord, int aPendingIndex);
    void SaveAddendum(TQmAddendumFile& aAddendum);
    void ReportUnsavedAddendum(const TQmAddendumFile& aAddendum, const std::u16string& aReason);

    std::uint32_t Now() const;
    // Steps through the segments; true when all were checked.
    bool CheckSegments(TProgressWindow* aProgress);
    // Tells the view, if there is one.
    void Notify(void (IReviewView::*aHook)());
    void Notify(void (IReviewView::*aHook)(int), int aArgument);
    void UnselectWord(const TUnknownWord* aWord);
    // The keyboard focus to the active list, or to aDefault when none was active.
    void FocusActiveList(TActiveList aDefault);
    // Adds the rows of those texts (found in aRows) to the selection; answers
    // the row of the first text in case-sensitive alphabetical order, or -1.
    int SelectTexts(const std::vector<std::u16string>& aTexts,
                    const std::unordered_map<std::u16string_view, int>& aRows);
    // Keeps one list, or both, from repainting for a scope, also when the
    // scope is left by an error.
    class TUpdateScope {
    public:
        enum TLists { WordList = 1, Excluded = 2, Both = 3 };
        TUpdateScope(TReviewModel& aModel, TLists aLists) : FModel(aModel), FLists(aLists) {
            if (FLists & WordList) FModel.Notify(&IReviewView::BeginUpdateWordList);
            if (FLists & Excluded) FModel.Notify(&IReviewView::BeginUpdateExcluded);
        }
        ~TUpdateScope() {
            if (FLists & Excluded) FModel.Notify(&IReviewView::EndUpdateExcluded);
            if (FLists & WordList) FModel.Notify(&IReviewView::EndUpdateWordList);
        }
        TUpdateScope(const TUpdateScope&) = delete;
        TUpdateScope& operator=(const TUpdateScope&) = delete;

    private:
        TReviewModel& FModel;
        TLists FLists;
    };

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
    int FFontSize = kBuildFontSize;
    bool FModeMenusNamed = false;
    IReviewView* FView = nullptr;
    IAddendumDialogs* FAddendumDialogs = nullptr;
    platform::Notifier* FNotifier = &platform::SystemNotifier();
    platform::Launcher* FLauncher = &platform::SystemLauncher();
    TTickSource FTickCount;
    platform::LinguisticComparer FWordComparer;
};

}  // namespace tivrel
