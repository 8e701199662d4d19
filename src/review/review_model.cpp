/*
 * Runs the spelling check over the segments, keeps the unknown words in two lists while the user
 * sorts them out, and hands the outcome to the caller's lists. CheckSegments collects the words in
 * FPending; the word list and the excluded list hold pointers to them, and the commands move those
 * pointers between the lists. Selection and focus in the word list are word pointers too, so they
 * survive sorting but must be dropped when FPending frees or hands over its words. Initialize has
 * to come before a pass, and CommitReview after the last one. The view is told of changes through
 * Notify, which does nothing without a view.
 */
#include "review/review_model.h"

#include <algorithm>
#include <chrono>
#include <thread>
#include <unordered_map>
#include <unordered_set>

#include "platform/system.h"
#include "review/review_filters.h"
#include "review/review_status.h"
#include "progress/progress_global.h"
#include "progress/tick_deadline.h"
#include "speller/speller_messages.h"

namespace tivrel {

namespace {

// Anything but wmDiscard counts as wmAccept, as the word-list file reads it;
// only a damaged options file holds another value.
TWorkingMode KnownMode(TWorkingMode aMode) { return aMode == wmDiscard ? wmDiscard : wmAccept; }

// The positions below aCount, ascending, each once.
std::vector<int> ValidPositions(std::vector<int> aPositions, int aCount) {
    // unique removes only neighbouring duplicates, so the sort has to come first. With a count of
    // 4, the positions 5, 2, 2 and -1 come out as 2 alone.
    std::sort(aPositions.begin(), aPositions.end());
    aPositions.erase(std::unique(aPositions.begin(), aPositions.end()), aPositions.end());
    std::erase_if(aPositions, [aCount](int p) { return p < 0 || p >= aCount; });
    return aPositions;
}

}  // namespace

// The word list's comparison calls CompareWords, which reads the sort column and direction at that
// moment. Changing them has no effect on the rows until the list is sorted again.
TReviewModel::TReviewModel(TTickSource aTickCount)
    : FUnknownWords([this](const TUnknownWord& a, const TUnknownWord& b) { return CompareWords(a, b); }),
      FTickCount(std::move(aTickCount)),
      FWordComparer(platform::LinguisticComparer::Case::Sensitive) {
    FOptions.Speller = kDefaultSpellerOptions;
}

TReviewModel::~TReviewModel() = default;

std::uint32_t TReviewModel::Now() const { return FTickCount ? FTickCount() : platform::TickCount(); }

void TReviewModel::Notify(void (IReviewView::*aHook)()) {
    if (FView != nullptr) (FView->*aHook)();
}

void TReviewModel::Notify(void (IReviewView::*aHook)(int), int aArgument) {
    if (FView != nullptr) (FView->*aHook)(aArgument);
}

int TReviewModel::SegmentCount() const { return FSegments ? static_cast<int>(FSegments->size()) : 0; }

// Returns mrOk or mrCancel. A first pass that is cancelled, or finds no enabled speller, ends the
// run before the view is shown. Options changed during the review reach aOptions only with mrOk.
int TReviewModel::Run(TOptions& aOptions, const TSegmentDataList& aSegments, TUnknownWordList& aConfirmed,
                      TUnknownWordList& aDiscarded, std::shared_ptr<IWQSpeller> aSpeller) {
    // The progress window is gone when the review ends, whichever way it ends.
    struct TFreeProgress {
        ~TFreeProgress() { FreeProgressWindow(); }
    } freeProgress;
    Initialize(aOptions, aSegments, aConfirmed, aDiscarded, std::move(aSpeller));
    if (!SpellCheck(false)) return mrCancel;
    FreeProgressWindow();
    // Reset so that a result left by an earlier run can't count; a value other than mrOk found
    // afterwards means cancel.
    FModalResult = 0;
    if (FView != nullptr) FView->ShowModal();
    else Ok();  // nothing to show: the pass stands as it is
    const int result = FModalResult == mrOk ? mrOk : mrCancel;
    if (result == mrOk) {
        aOptions = FOptions;
        CommitReview();
    }
    return result;
}

// Only the addresses of the segments and the two lists are kept, so the caller's objects must
// outlive the review. Words already in the lists matter: after the first pass RestoreExcluded
// reads the list that fits the working mode and excludes those texts again.
void TReviewModel::Initialize(const TOptions& aOptions, const TSegmentDataList& aSegments,
                              TUnknownWordList& aConfirmed, TUnknownWordList& aDiscarded,
                              std::shared_ptr<IWQSpeller> aSpeller) {
    SetOptions(aOptions);
    FSegments = &aSegments;
    FConfirmed = &aConfirmed;
    FDiscarded = &aDiscarded;
    FSpeller = std::move(aSpeller);
    // Most frequent words first when hunting false alarms, rarest first otherwise.
    FSortCol = LsCount;
    // Reads the mode that SetOptions has just stored, so that call has to stay ahead of this line.
    FSortDesc = FOptions.WorkingMode != wmAccept;
}

void TReviewModel::SetOptions(const TOptions& aOptions) {
    // Must run while FOptions still holds the old mode. If the options were copied first, the
    // modes would compare equal and the lists would not be exchanged.
    SetWorkingMode(aOptions.WorkingMode);
    FOptions = aOptions;
    // The copy above brought the mode back in as given, so it is mapped to one of the two known
    // values again.
    FOptions.WorkingMode = KnownMode(aOptions.WorkingMode);
    Notify(&IReviewView::SpellerOptionsChanged);
}

void TReviewModel::SetWorkingMode(TWorkingMode aMode) {
    aMode = KnownMode(aMode);
    // Setting the present mode again must do nothing; otherwise the lists would trade places
    // although their meaning had not changed.
    if (aMode == FOptions.WorkingMode) return;
    FOptions.WorkingMode = aMode;
    FModeMenusNamed = true;
    Notify(&IReviewView::WorkingModeChanged);
    if (!FExcluded.Empty()) ExchangeLists();
}

void TReviewModel::SetSort(TSortColumn aColumn, bool aDescending) {
    FSortCol = aColumn;
    FSortDesc = aDescending;
    SortWordList();
}

// Returns false when the pass was cancelled or there is no enabled speller; both lists are then
// empty. With aKeepReview the words excluded so far are put aside first and excluded again after
// the check.
bool TReviewModel::SpellCheck(bool aKeepReview) {
    const bool ownProgress = ProgressWindow() == nullptr;
    if (ownProgress) Notify(&IReviewView::ShowOwnProgress, SegmentCount());
    // The bar is hidden by a destructor, so it goes away also when the check throws.
    struct THideOwnProgress {
        TReviewModel& model;
        bool active;
        ~THideOwnProgress() {
            if (active) model.Notify(&IReviewView::HideOwnProgress);
        }
    } hideOwnProgress{*this, ownProgress};

    bool result = false;
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        // Has to precede DoSpellCheck, which empties the excluded list. Without aKeepReview, the
        // texts already in the caller's lists are restored instead.
        if (aKeepReview) StashExcluded();
        result = DoSpellCheck();
        RestoreExcluded();
        UpdateStatusText();
        // Comes after the restoring, which takes rows out of the list, and before
        // SelectFirstItems, which needs row 0 to be the top of the sorted order.
        FUnknownWords.Sort();
        Notify(&IReviewView::WordListChanged);
        Notify(&IReviewView::RelayoutWordList);
        SelectFirstItems();
    }
    return result;
}

bool TReviewModel::DoSpellCheck() {
    TProgressWindow* progress = ProgressWindow();
    if (progress != nullptr) progress->BringToFront();
    bool complete = false;
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        FElapsedTime = 0;
        FWordCount = 0;
        // The lists and the selection point at words of FPending, so they are emptied before
        // FPending.Clear frees those words.
        FUnknownWords.Clear();
        ClearWordSelection();
        FExcluded.Clear();
        Notify(&IReviewView::ExcludedReset);
        FPending.Clear();  // frees the words of the previous pass

        // Tested only after the clearing, so that without a usable speller no words of an earlier
        // pass stay on show.
        if (!FSpeller || !FSpeller->Enabled()) return false;

        const std::uint32_t start = Now();
        try {
            complete = CheckSegments(progress);
        } catch (...) {
            FElapsedTime = Now() - start;
            throw;
        }
        // The unsigned subtraction stays right when the tick counter wraps: a start of 0xFFFFFFF0
        // and an end of 0x10 give 32.
        FElapsedTime = Now() - start;
    }
    if (complete && progress != nullptr) {
        progress->UpdateData();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        progress->Show();
    }
    return complete;
}

bool TReviewModel::CheckSegments(TProgressWindow* aProgress) {
    if (aProgress != nullptr) {
        aProgress->UpdateData();
        if (aProgress->UserCancel()) return false;
    }
    FSpeller->ReloadSpecialWords();

    const TSegmentDataList& segments = *FSegments;
    std::uint32_t nextBarMove = 0;
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const TSegmentData& segment = *segments[i];
        int total = 0;
        // The speller reports each unknown word through the callback, which files it in FPending
        // together with this segment. The call also fills in total, which goes into the running
        // word count.
        const int errors = FSpeller->Check(segment, FOptions.Speller, total,
                                           [this, &segment](const std::u16string& aWord) { FPending.Add(aWord, &segment); });
        FWordCount += total;
        if (aProgress != nullptr) {
            aProgress->AddSegmentData(errors > 0, FWordCount, FPending.Count());
            // Leaves FPending partly filled but the word list empty, since rows are added only
            // after the last segment.
            if (aProgress->UserCancel()) return false;
        } else if (i == 0) {
            // The first move of the bar is due a second after the first segment. A pass of 4096
            // segments or fewer never reaches the test below and so doesn't move it.
            nextBarMove = Now() + 1000;
        } else if ((i & 0xFFF) == 0) {
            // The clock is read every 4096 segments, the bar moves at most once a second.
            if (TickIsPast(Now(), nextBarMove)) {
                nextBarMove += 1000;
                Notify(&IReviewView::SetOwnProgress, static_cast<int>(i) + 1);
            }
        }
    }

    FUnknownWords.Reserve(FPending.Count());
    for (int i = 0; i < FPending.Count(); ++i) FUnknownWords.Add(FPending.GetUnknownWord(i));
    Notify(&IReviewView::WordListChanged);
    return true;
}

// The caller's result lists double as memory here: the excluded texts are stored without a segment
// in the list that fits the working mode, and the other is left empty. RestoreExcluded picks the
// list by the same rule, so the mode must not change in between.
void TReviewModel::StashExcluded() {
    FConfirmed->Clear();
    FDiscarded->Clear();
    TUnknownWordList& remembered = FOptions.WorkingMode == wmDiscard ? *FDiscarded : *FConfirmed;
    for (int i = 0; i < FExcluded.Count(); ++i) remembered.Add(FExcluded[i].Text, nullptr);
}

void TReviewModel::RestoreExcluded() {
    const TUnknownWordList& remembered = FOptions.WorkingMode == wmAccept ? *FConfirmed : *FDiscarded;
    if (remembered.Count() == 0 || FUnknownWords.Count() == 0) return;
    // Each remembered text moves the one row that has exactly that text (texts
    // of distinct words differ), like DiscardWord per word, but in one sweep.
    std::unordered_set<std::u16string_view> texts;
    // The set holds views into the remembered words' texts, so that list must stay unchanged until
    // the partition below is done.
    texts.reserve(static_cast<std::size_t>(remembered.Count()));
    for (int i = 0; i < remembered.Count(); ++i) {
        const std::u16string& text = remembered.GetUnknownWord(i)->Text();
        if (!text.empty()) texts.insert(text);
    }
    std::vector<TUnknownWord*> moved;
    // The test says which rows stay. With NATO remembered and the rows NATO and nato, only NATO
    // ends up in moved, because the texts must match in case too.
    FUnknownWords.Partition([&texts](const TUnknownWord& w) { return texts.count(w.Text()) == 0; }, moved);
    if (moved.empty()) return;
    for (const TUnknownWord* w : moved) UnselectWord(w);
    // DiscardWord selects each entry it adds, and the earlier ones stay selected.
    FExcluded.AddAll(moved, true);
    Notify(&IReviewView::ExcludedReset);
    Notify(&IReviewView::WordListChanged);
}

// Moves one row; a position outside the list is ignored. The pointer is fetched before Delete,
// since afterwards the position belongs to another row or to none.
void TReviewModel::MoveToExcluded(int aWordListIndex) {
    if (aWordListIndex < 0 || aWordListIndex >= FUnknownWords.Count()) return;
    TUnknownWord* word = FUnknownWords[aWordListIndex];
    const int at = FExcluded.Add(word->Text(), word);
    Notify(&IReviewView::ExcludedInserted, at);
    FUnknownWords.Delete(aWordListIndex);
    // A word that is no longer a row must not stay selected or focused in the word list.
    UnselectWord(word);
    FExcluded.SetSelected(at, true);
    Notify(&IReviewView::ExcludedSelectionChanged, at);
    TUpdateScope words(*this, TUpdateScope::WordList);
    Notify(&IReviewView::WordListChanged);
}

// The word returns without a sort, so the caller sorts if the order matters. Its pointer has to be
// read before the entry is deleted.
void TReviewModel::MoveToWordList(int aExcludedIndex) {
    if (aExcludedIndex < 0 || aExcludedIndex >= FExcluded.Count()) return;
    FUnknownWords.Add(FExcluded[aExcludedIndex].Word);
    FExcluded.Delete(aExcludedIndex);
    Notify(&IReviewView::ExcludedDeleted, aExcludedIndex);
    Notify(&IReviewView::WordListChanged);
}

// aIndex is the entry's position on true and -1 on false. If Nato stands before NATO, a search for
// NATO can begin at Nato, which differs only in case, and then steps on to the exact entry.
bool TReviewModel::IsDiscarded(std::u16string_view aWord, int& aIndex) const {
    aIndex = -1;
    if (aWord.empty()) return false;
    // The search ignores case, so walk over the entries that equal aWord but
    // for case until one matches exactly. Case is ignored as the search ignores
    // it (Cyrillic letters included), not only for a-z.
    for (int i = FExcluded.FindExact(aWord); i >= 0 && i < FExcluded.Count(); ++i) {
        const std::u16string& text = FExcluded[i].Text;
        if (!FExcluded.SameIgnoringCase(text, aWord)) break;
        if (text == aWord) {
            aIndex = i;
            return true;
        }
    }
    return false;
}

bool TReviewModel::IsDiscarded(std::u16string_view aWord) const {
    int index = -1;
    return IsDiscarded(aWord, index);
}

void TReviewModel::AcceptWord(std::u16string_view aWord) {
    int index = -1;
    if (IsDiscarded(aWord, index)) MoveToWordList(index);
}

void TReviewModel::DiscardWord(std::u16string_view aWord) {
    if (aWord.empty()) return;
    MoveToExcluded(FUnknownWords.IndexOfText(aWord));
}

void TReviewModel::ExchangeLists() {
    TUpdateScope both(*this, TUpdateScope::Both);
    ClearWordSelection();
    std::vector<TUnknownWord*> formerExcluded;
    formerExcluded.reserve(static_cast<std::size_t>(FExcluded.Count()));
    // The pointers are saved first because the Clear below drops the entries that hold them.
    for (int i = 0; i < FExcluded.Count(); ++i) formerExcluded.push_back(FExcluded[i].Word);
    // Every row moves, from the last to the first; each former excluded word
    // returns to the end of the word list, in the excluded list's order; the
    // word list is sorted again only on demand.
    FExcluded.Clear();
    std::vector<int> rows(static_cast<std::size_t>(FUnknownWords.Count()));
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = static_cast<int>(i);
    MoveRowsToExcluded(std::move(rows));
    // MoveRowsToExcluded adds its entries as selected, and that selection is not wanted after an
    // exchange.
    FExcluded.ClearSelection();
    // Added only after the rows have moved; any sooner, they would count as rows and go straight
    // back. With A and B excluded and C in the word list, the result is the rows A and B and the
    // excluded word C.
    for (TUnknownWord* w : formerExcluded) FUnknownWords.Add(w);
    Notify(&IReviewView::ExcludedReset);
    Notify(&IReviewView::WordListChanged);
    SelectFirstItems();
}

// The mode decides which list holds the real errors. In wmDiscard the words left in the word list
// are confirmed and the excluded ones discarded; in wmAccept the excluded words are the confirmed
// ones and there is no list for the rest.
void TReviewModel::CommitReview() {
    FConfirmed->Clear();
    FDiscarded->Clear();
    if (FOptions.WorkingMode == wmDiscard) {
        // Every word is in exactly one of the two lists: a row is "still in the word list".
        std::unordered_set<const TUnknownWord*> rows(FUnknownWords.begin(), FUnknownWords.end());
        FPending.HandOver([&rows](const TUnknownWord& w) { return rows.count(&w) != 0; }, *FConfirmed, FDiscarded);
    } else {
        // The list box's search ignores case: NATO excluded confirms nato too.
        // A word that is an entry needs no search.
        std::unordered_set<const TUnknownWord*> entries;
        std::unordered_set<std::string> keys;
        entries.reserve(static_cast<std::size_t>(FExcluded.Count()));
        keys.reserve(static_cast<std::size_t>(FExcluded.Count()));
        for (int i = 0; i < FExcluded.Count(); ++i) {
            entries.insert(FExcluded[i].Word);
            keys.insert(FExcluded[i].Key);
        }
        FPending.HandOver(
            [&](const TUnknownWord& w) {
                return entries.count(&w) != 0 || (!keys.empty() && keys.count(FExcluded.KeyOf(w.Text())) != 0);
            },
            *FConfirmed, nullptr);
    }
    // The words now belong to the run's lists (or are freed); none is shown any more.
    FUnknownWords.Clear();
    ClearWordSelection();
    FExcluded.Clear();
    Notify(&IReviewView::ExcludedReset);
}

int TReviewModel::CompareWords(const TUnknownWord& aLeft, const TUnknownWord& aRight) const {
    int result;
    if (FSortCol == LsWord) {
        result = FWordComparer.Compare(aLeft.Text(), aRight.Text());
    } else {
        const auto left = static_cast<long long>(aLeft.Data().size());
        const auto right = static_cast<long long>(aRight.Data().size());
        result = left < right ? -1 : (left > right ? 1 : 0);
    }
    // Changing the sign reverses the order and leaves equals equal. Counts of 3 and 5 compare as
    // -1, which becomes 1 when descending, so the word with 5 comes first.
    return FSortDesc ? -result : result;
}

void TReviewModel::SortWordList() {
    // By text: one sort key per row, not a linguistic comparison per step.
    if (FSortCol == LsWord)
        FUnknownWords.SortByKeys([this](const TUnknownWord& w) { return FWordComparer.SortKey(w.Text()); }, FSortDesc);
    else
        FUnknownWords.Sort();
    // The rows have new numbers now, but the selection is kept by word and needs no change.
    Notify(&IReviewView::WordListChanged);
}

void TReviewModel::ApplySpellerOptions(TWQSpellerOptions aOptions) {
    // Stored before the pass because CheckSegments hands FOptions.Speller to the speller. An
    // excluded word that the new options no longer report is not a row after the pass, so it isn't
    // restored.
    FOptions.Speller = aOptions;
    SpellCheck(true);
}

void TReviewModel::UpdateStatusText() {
    FStatusText = FormatReviewStatus(FElapsedTime, FWordCount);
    Notify(&IReviewView::StatusTextChanged);
}

// --- selection ----------------------------------------------------------------

std::vector<int> TReviewModel::SelectedRows() const {
    std::vector<int> rows;
    if (FSelectedWords.empty()) return rows;
    // Walking the list and not the set gives the rows in ascending order.
    for (int i = 0; i < FUnknownWords.Count(); ++i)
        if (FSelectedWords.count(FUnknownWords[i]) != 0) rows.push_back(i);
    return rows;
}

bool TReviewModel::IsRowSelected(int aRow) const {
    return aRow >= 0 && aRow < FUnknownWords.Count() && FSelectedWords.count(FUnknownWords[aRow]) != 0;
}

int TReviewModel::FocusedRow() const {
    if (FFocusedWord == nullptr) return -1;
    for (int i = 0; i < FUnknownWords.Count(); ++i)
        if (FUnknownWords[i] == FFocusedWord) return i;
    return -1;
}

// Replaces the whole selection. Rows out of range are skipped, and a focused row out of range,
// such as -1, leaves no word focused.
void TReviewModel::SetWordSelection(const std::vector<int>& aRows, int aFocusedRow) {
    FSelectedWords.clear();
    for (int row : aRows)
        if (row >= 0 && row < FUnknownWords.Count()) FSelectedWords.insert(FUnknownWords[row]);
    FFocusedWord = aFocusedRow >= 0 && aFocusedRow < FUnknownWords.Count() ? FUnknownWords[aFocusedRow] : nullptr;
    Notify(&IReviewView::WordListChanged);
}

void TReviewModel::ClearWordSelection() {
    FSelectedWords.clear();
    FFocusedWord = nullptr;
    Notify(&IReviewView::WordListChanged);
}

// Adds to the selection; a caller that wants this row alone calls ClearWordSelection first.
void TReviewModel::SelectAndFocusRow(int aRow) {
    if (aRow < 0 || aRow >= FUnknownWords.Count()) return;
    FSelectedWords.insert(FUnknownWords[aRow]);
    FFocusedWord = FUnknownWords[aRow];
    Notify(&IReviewView::WordListChanged);
}

// Sends no notification, so the caller has to send one when its change is complete.
void TReviewModel::UnselectWord(const TUnknownWord* aWord) {
    FSelectedWords.erase(aWord);
    if (FFocusedWord == aWord) FFocusedWord = nullptr;
}

void TReviewModel::SetExcludedSelection(const std::vector<int>& aEntries) {
    FExcluded.ClearSelection();
    for (int entry : aEntries)
        if (entry >= 0 && entry < FExcluded.Count()) FExcluded.SetSelected(entry, true);
    // -1 goes with a change to the selection as a whole, where MoveToExcluded names the one entry
    // it changed.
    Notify(&IReviewView::ExcludedSelectionChanged, -1);
}

void TReviewModel::SetExcludedSelection(const std::vector<int>& aEntries, int aCaret) {
    FExcludedCaret = aCaret;
    SetExcludedSelection(aEntries);
}

int TReviewModel::ExcludedCaret() const {
    // The caret is stored as given and checked only here, because the list can shrink after it was
    // set. A caret of 4 with three entries left reads as -1.
    return FExcludedCaret >= 0 && FExcludedCaret < FExcluded.Count() ? FExcludedCaret : -1;
}

void TReviewModel::SelectFirstItems() {
    TUpdateScope words(*this, TUpdateScope::WordList);
    ClearWordSelection();
    if (FUnknownWords.Count() > 0) {
        SelectAndFocusRow(0);
        Notify(&IReviewView::ShowWordRow, 0);
    }
    FExcluded.ClearSelection();
    if (!FExcluded.Empty()) FExcluded.SetSelected(0, true);
    Notify(&IReviewView::ExcludedSelectionChanged, -1);
}

// --- commands -----------------------------------------------------------------

void TReviewModel::FocusActiveList(TActiveList aDefault) {
    // aDefault counts only while no list is marked as active.
    const TActiveList list = FActiveList != alNone ? FActiveList : aDefault;
    Notify(list == alExcluded ? &IReviewView::FocusExcluded : &IReviewView::FocusWordList);
}

namespace {

// Row of each text in the word list (texts of distinct words differ).
std::unordered_map<std::u16string_view, int> RowsByText(const TUnknownWordSortedList& aWords) {
    // The keys are views into the words' texts and the values are row numbers, so the map is good
    // only until the word list changes or is sorted.
    std::unordered_map<std::u16string_view, int> rows;
    rows.reserve(static_cast<std::size_t>(aWords.Count()));
    for (int i = 0; i < aWords.Count(); ++i) rows.emplace(aWords[i]->Text(), i);
    return rows;
}

}  // namespace

// Adds the rows with these texts to the selection and returns the row of the text that sorts
// first, or -1 when none of them is a row. aRows must match the word list as it stands now.
int TReviewModel::SelectTexts(const std::vector<std::u16string>& aTexts,
                              const std::unordered_map<std::u16string_view, int>& aRows) {
    // The first in the order of a sorted list that tells case apart: found
    // with one comparison per text instead of sorting them all.
    int first = -1;
    const std::u16string* firstText = nullptr;
    for (const std::u16string& text : aTexts) {
        const auto found = aRows.find(text);
        if (found == aRows.end()) continue;
        FSelectedWords.insert(FUnknownWords[found->second]);
        if (firstText == nullptr || FWordComparer.Compare(text, *firstText) < 0) {
            first = found->second;
            firstText = &text;
        }
    }
    return first;
}

// Selection and focus are remembered as texts, the rows that pass the test move in one go, and
// what is left of the selection is then put back.
void TReviewModel::DiscardWhere(const TRowTest& aTest) {
    std::vector<std::u16string> remembered;
    for (int row : SelectedRows()) remembered.push_back(FUnknownWords[row]->Text());
    const int focusedRow = FocusedRow();
    const std::u16string focusedText = focusedRow >= 0 ? FUnknownWords[focusedRow]->Text() : std::u16string();
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        FExcluded.ClearSelection();
        Notify(&IReviewView::ExcludedSelectionChanged, -1);
        // The rows are collected before anything moves, since each removal would shift the numbers
        // of the rows behind it.
        std::vector<int> passed;
        for (int row = 0; row < FUnknownWords.Count(); ++row)
            if (aTest(*FUnknownWords[row])) passed.push_back(row);
        MoveRowsToExcluded(std::move(passed));
        ClearWordSelection();
        if (FUnknownWords.Count() > 0) {
            // The moved texts are rows no more: what is found stayed.
            const auto rows = RowsByText(FUnknownWords);
            int candidate = SelectTexts(remembered, rows);
            const bool reselected = candidate >= 0;
            // Take the rows apple, NATO and pear with NATO selected and focused. Once NATO has
            // moved there is nothing to reselect and no focused text to find, so row 0, apple,
            // gets both focus and selection.
            if (!reselected) candidate = 0;
            if (!focusedText.empty()) {
                const auto found = rows.find(focusedText);
                // A focused word that stayed keeps the focus, ahead of the first reselected row.
                if (found != rows.end()) candidate = found->second;
            }
            FFocusedWord = FUnknownWords[candidate];
            if (!reselected) FSelectedWords.insert(FFocusedWord);
            Notify(&IReviewView::WordListChanged);
            Notify(&IReviewView::ShowWordRow, candidate);
        }
    }
    FocusActiveList(alWordList);
}

void TReviewModel::AcceptWhere(const TEntryTest& aTest) {
    std::vector<std::u16string> remembered;
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        int lastMoved = -1;
        std::vector<int> passed;
        // Because the walk goes from last to first, lastMoved ends as the lowest position that
        // passed.
        for (int i = FExcluded.Count() - 1; i >= 0; --i) {
            const TExcludedList::TEntry& entry = FExcluded[i];
            if (entry.Word == nullptr || !aTest(entry.Text, *entry.Word)) continue;
            remembered.push_back(entry.Text);
            passed.push_back(i);
            lastMoved = i;
        }
        MoveEntriesToWordList(std::move(passed));
        if (lastMoved >= 0 && !FExcluded.Empty()) {
            // After the removal this position holds the next entry that stayed. If entries 1 and 3
            // of five move, the old entry 2 now stands at 1 and is selected. If only the last
            // entry moves, the minimum falls back to the new last one.
            FExcluded.SetSelected(std::min(lastMoved, FExcluded.Count() - 1), true);
            Notify(&IReviewView::ExcludedSelectionChanged, -1);
        }
        // Sorting has to come before RowsByText, or the row numbers in its map would be out of
        // date.
        SortWordList();
        FSelectedWords.clear();
        FFocusedWord = nullptr;
        // The words just moved become the word list's selection. If none moved, row 0 gets the
        // focus but is not selected.
        int candidate = SelectTexts(remembered, RowsByText(FUnknownWords));
        if (candidate < 0 && FUnknownWords.Count() > 0) candidate = 0;
        if (candidate >= 0) FFocusedWord = FUnknownWords[candidate];
        Notify(&IReviewView::WordListChanged);
        if (candidate >= 0) Notify(&IReviewView::ShowWordRow, candidate);
    }
    FocusActiveList(alExcluded);
}

void TReviewModel::DiscardSelection() {
    const std::vector<int> rows = SelectedRows();
    if (rows.empty()) return;
    // Read before the move, which takes the focus off a word that leaves the list.
    const int focused = FocusedRow();
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        FExcluded.ClearSelection();
        Notify(&IReviewView::ExcludedSelectionChanged, -1);
        MoveRowsToExcluded(rows);
        if (focused >= 0) {
            // The focused row's place less the moved rows above it: the first
            // remaining row at or after it.
            const auto above = std::count_if(rows.begin(), rows.end(), [focused](int row) { return row < focused; });
            // With eight rows, 2, 3 and 5 selected and the focus on 5, two moved rows lie above
            // it, so next is 3. The rows left are the old 0, 1, 4, 6 and 7, and number 3 is the
            // old 6. With no rows left next is -1 and nothing is selected.
            const int next = std::min(focused - static_cast<int>(above), FUnknownWords.Count() - 1);
            ClearWordSelection();
            if (next >= 0) {
                SelectAndFocusRow(next);
                Notify(&IReviewView::ShowWordRow, next);
            }
        }
    }
    FocusActiveList(alWordList);
}

void TReviewModel::DiscardAll() {
    DiscardWhere([](const TUnknownWord&) { return true; });
}

void TReviewModel::DiscardUpperCase() {
    DiscardWhere([](const TUnknownWord& w) { return IsUpperCaseWord(w.Text()); });
}

void TReviewModel::DiscardUpperCaseInSource() {
    DiscardWhere([](const TUnknownWord& w) { return IsUpperCaseInEverySource(w.Text(), w); });
}

void TReviewModel::DiscardAbbreviations() {
    DiscardWhere([](const TUnknownWord& w) { return IsAbbreviation(w.Text()); });
}

void TReviewModel::AcceptSelection() {
    std::unordered_set<const TUnknownWord*> selected;
    for (int i = 0; i < FExcluded.Count(); ++i)
        if (FExcluded[i].Selected) selected.insert(FExcluded[i].Word);
    // Returns before AcceptWhere, which would sort the word list and clear its selection even if
    // no entry passed.
    if (selected.empty()) return;
    AcceptWhere([&selected](const std::u16string&, const TUnknownWord& w) { return selected.count(&w) != 0; });
}

void TReviewModel::AcceptAll() {
    TUpdateScope both(*this, TUpdateScope::Both);
    AcceptWhere([](const std::u16string&, const TUnknownWord&) { return true; });
    // AcceptWhere leaves the moved words selected; here that is cut down to the first row. The
    // outer scope spans both steps.
    ClearWordSelection();
    if (FUnknownWords.Count() > 0) {
        SelectAndFocusRow(0);
        Notify(&IReviewView::ShowWordRow, 0);
    }
}

void TReviewModel::AcceptUpperCase() {
    AcceptWhere([](const std::u16string& aText, const TUnknownWord&) { return IsUpperCaseWord(aText); });
}

void TReviewModel::AcceptUpperCaseInSource() {
    AcceptWhere([](const std::u16string& aText, const TUnknownWord& w) { return IsUpperCaseInEverySource(aText, w); });
}

void TReviewModel::AcceptAbbreviations() {
    AcceptWhere([](const std::u16string& aText, const TUnknownWord&) { return IsAbbreviation(aText); });
}

void TReviewModel::SwapWorkingMode() {
    const char16_t* message;
    if (WorkingMode() == wmAccept) {
        SetWorkingMode(wmDiscard);
        message = u"You are now in False Alarms mode.\n"
                  u"Please move to the False Alarms list box all words that are not spelling errors.";
    } else {
        SetWorkingMode(wmAccept);
        message = u"You are now in Real Misspellings mode.\n"
                  u"Please move to the Real Misspellings list box all words that are spelling errors.";
    }
    // Shown after the mode has changed, so the lists have already been exchanged when the message
    // says where to move words.
    FNotifier->Show(message, kSpellerMessageCaption, platform::Notifier::Kind::Information);
}

void TReviewModel::SetFontSize(int aSize) {
    aSize = std::clamp(aSize, kMinFontSize, kMaxFontSize);
    // Compared after the clamping, so enlarging at the maximum changes nothing and sends no
    // notification.
    if (aSize == FFontSize) return;
    FFontSize = aSize;
    Notify(&IReviewView::FontSizeChanged);
}

void TReviewModel::Activate() {
    SetFontSize(kActiveFontSize);
    FocusFirstItems();
}

// Unlike SelectFirstItems, this doesn't clear the word list's selection; row 0 joins whatever is
// already selected.
void TReviewModel::FocusFirstItems() {
    const bool rows = FUnknownWords.Count() > 0;
    {
        TUpdateScope both(*this, TUpdateScope::Both);
        if (rows) {
            SelectAndFocusRow(0);
            Notify(&IReviewView::ShowWordRow, 0);
        }
        FExcluded.ClearSelection();
        if (!FExcluded.Empty()) FExcluded.SetSelected(0, true);
        Notify(&IReviewView::ExcludedSelectionChanged, -1);
    }
    // The excluded list gets the focus only when it has entries and the word list has none; with
    // both empty the focus goes to the word list.
    Notify(rows || FExcluded.Empty() ? &IReviewView::FocusWordList : &IReviewView::FocusExcluded);
}

void TReviewModel::ShowHelp() {
    const std::u16string folder = platform::OwnModuleFolder();
    // The folder and the file name are joined with nothing between them, so the folder has to end
    // with a separator.
    FLauncher->Open(u"hh.exe", u"ms-its:" + folder + u"TivrelSpellerOLH.chm", folder);
}

// --- moving many words at once ---------------------------------------------------

void TReviewModel::MoveRowsToExcluded(std::vector<int> aRows) {
    // Repeated positions and those out of range are dropped here, so a caller may pass them
    // unchecked.
    const std::vector<int> rows = ValidPositions(std::move(aRows), FUnknownWords.Count());
    if (rows.empty()) return;
    TUpdateScope both(*this, TUpdateScope::Both);
    std::vector<TUnknownWord*> words;
    words.reserve(rows.size());
    // The pointers are collected before DeleteAll, after which the positions no longer fit. The
    // words go to AddAll from the last row to the first.
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        TUnknownWord* word = FUnknownWords[*it];
        UnselectWord(word);
        words.push_back(word);
    }
    FUnknownWords.DeleteAll(rows);
    FExcluded.AddAll(words, true);
    // One reset stands for the whole batch, where MoveToExcluded reports its single entry.
    Notify(&IReviewView::ExcludedReset);
    Notify(&IReviewView::WordListChanged);
}

void TReviewModel::MoveEntriesToWordList(std::vector<int> aEntries) {
    const std::vector<int> entries = ValidPositions(std::move(aEntries), FExcluded.Count());
    if (entries.empty()) return;
    TUpdateScope both(*this, TUpdateScope::Both);
    // Room is made once for all the words. They are then added without a sort, so a caller that
    // needs the order sorts afterwards, as AcceptWhere does.
    FUnknownWords.Reserve(FUnknownWords.Count() + static_cast<int>(entries.size()));
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) FUnknownWords.Add(FExcluded[*it].Word);
    FExcluded.DeleteAll(entries);
    Notify(&IReviewView::ExcludedReset);
    Notify(&IReviewView::WordListChanged);
}

}  // namespace tivrel
