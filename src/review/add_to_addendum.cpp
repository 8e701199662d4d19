/*
 * Adds unknown words to an addendum in the spellings the segments really use, then drops the
 * instances this settles. AddToAddendum does this for one word: it gathers the spellings, lets the
 * user choose among several, adds the marked ones and prunes the word's segments. The review model
 * runs it over the selected rows or excluded entries, and deletes a word from its lists once no
 * instance is left. The addendum is written to disk only after the whole batch, and a failed save
 * is reported without undoing the additions.
 */
#include "review/add_to_addendum.h"

#include <algorithm>
#include <exception>

#include "addendums/addendum_files_list.h"
#include "addendums/qelmar_error.h"
#include "platform/text.h"
#include "platform/unicode.h"
#include "review/review_model.h"
#include "speller/speller_messages.h"

namespace tivrel {

// Only the characters touching the range count: "art" is whole in "art-house" but not in "party".
// An empty range or one running past the end is refused.
bool IsWholeWordAt(std::u16string_view aText, std::size_t aAt, std::size_t aLength) {
    const std::size_t after = aAt + aLength;
    if (aLength == 0 || after > aText.size()) return false;
    return (aAt == 0 || !unicode::IsLetterOrDigit(aText[aAt - 1])) &&
           (after == aText.size() || !unicode::IsLetterOrDigit(aText[after]));
}

// Finds the word regardless of case but returns the text as written. For "abc", the target "Abc
// abc ABCD" yields "Abc" and "abc"; the hit at 8 fails because a D follows.
std::vector<TSpelling> GatherSpellings(const TUnknownWord& aWord) {
    const std::u16string lowered = platform::LowerUser(aWord.Text());
    const std::size_t n = lowered.size();
    std::vector<std::u16string> found;
    if (n > 0) {
        for (const TSegmentData* segment : aWord.Data()) {
            if (segment == nullptr) continue;
            const std::u16string& target = segment->Target();
            // The lower-case mapping keeps every position, so a place found
            // in the lowered copy is the same place in the target.
            const std::u16string lowerTarget = platform::LowerUser(target);
            // Without equal lengths, a position in the lowered copy could not be used to cut from
            // the target.
            if (lowerTarget.size() != target.size()) continue;
            for (std::size_t at = lowerTarget.find(lowered); at != std::u16string::npos;
                 at = lowerTarget.find(lowered, at + 1))
                if (IsWholeWordAt(target, at, n)) found.push_back(target.substr(at, n));
        }
    }
    // Keeps the result from ever being empty, so AddToAddendum has a spelling to add even when no
    // segment holds the word whole.
    if (found.empty()) found.push_back(aWord.Text());
    const platform::LinguisticComparer comparer(platform::LinguisticComparer::Case::Sensitive);
    std::sort(found.begin(), found.end(), [&](const std::u16string& a, const std::u16string& b) {
        const int order = comparer.Compare(a, b);
        // The comparer may rank different strings as equal; the plain comparison then decides, so
        // identical strings end up adjacent, which std::unique needs.
        return order != 0 ? order < 0 : a < b;
    });
    found.erase(std::unique(found.begin(), found.end()), found.end());
    std::vector<TSpelling> spellings;
    spellings.reserve(found.size());
    // Everything starts marked, so without a dialog all spellings are added.
    for (std::u16string& text : found) spellings.push_back(TSpelling{std::move(text), true});
    return spellings;
}

namespace {

// Case counts here, unlike in GatherSpellings, because a marked "Abc" must not settle an unmarked
// "abc".
bool StandsAsWholeWord(std::u16string_view aWord, std::u16string_view aText) {
    for (std::size_t at = aText.find(aWord); !aWord.empty() && at != std::u16string_view::npos;
         at = aText.find(aWord, at + 1))
        if (IsWholeWordAt(aText, at, aWord.size())) return true;
    return false;
}

}  // namespace

// Keeps a segment only while a spelling left unmarked still stands in it. With "Abc" marked and
// "abc" not, "Abc abc" stays and a segment with just "Abc" goes. If all are marked, the word ends
// up with no instances.
void PruneInstances(TUnknownWord& aWord, const std::vector<TSpelling>& aSpellings) {
    std::vector<const TSegmentData*> kept;
    for (const TSegmentData* segment : aWord.Data()) {
        if (segment == nullptr) continue;
        const bool uncovered = std::any_of(aSpellings.begin(), aSpellings.end(), [&](const TSpelling& s) {
            return !s.Marked && StandsAsWholeWord(s.Text, segment->Target());
        });
        if (uncovered) kept.push_back(segment);
    }
    aWord.SetData(std::move(kept));
}

// Returns false, with nothing changed, when the user cancels the choice. It only changes the
// addendum in memory; saving is left to the caller.
bool AddToAddendum(TUnknownWord& aWord, TQmAddendumFile& aAddendum, IAddendumDialogs* aDialogs) {
    std::vector<TSpelling> spellings = GatherSpellings(aWord);
    if (spellings.size() > 1 && aDialogs != nullptr && !aDialogs->ChooseSpellings(spellings)) return false;
    for (const TSpelling& spelling : spellings)
        if (spelling.Marked) aAddendum.Add(spelling.Text);
    PruneInstances(aWord, spellings);
    return true;
}

// --- the review's side ------------------------------------------------------------

TQmAddendumFile* TReviewModel::AddendumAt(int aPosition) const {
    return FOptions.Addendums != nullptr ? FOptions.Addendums->GetAddendum(aPosition) : nullptr;
}

// The key finds the entry, but the pointer must match too, so a different word object stored under
// the same key is not taken for this one.
int TReviewModel::PendingIndexOf(TUnknownWord* aWord) {
    int index = -1;
    return FPending.Find(aWord->Key(), index) && FPending.GetUnknownWord(index) == aWord ? index : -1;
}

void TReviewModel::FreePending(TUnknownWord* aWord, int aPendingIndex) {
    // The selection lets go of the word before its pending entry is deleted.
    UnselectWord(aWord);
    FPending.Delete(aPendingIndex);
}

// Both kinds of exception end in a message, so callers carry on with the words still in the
// addendum.
void TReviewModel::SaveAddendum(TQmAddendumFile& aAddendum) {
    try {
        aAddendum.SaveToDisk();
    } catch (const EQelmar& e) {
        ReportUnsavedAddendum(aAddendum, e.Message());
    } catch (const std::exception& e) {
        ReportUnsavedAddendum(aAddendum, platform::FromUtf8(e.what()));
    }
}

void TReviewModel::ReportUnsavedAddendum(const TQmAddendumFile& aAddendum, const std::u16string& aReason) {
    FNotifier->Show(u"The addendum \"" + aAddendum.Name() + u"\" could not be saved:\n" + aReason +
                        u"\n\nThe words stay added and are saved with the addendums at the next save.",
                    kSpellerMessageCaption, platform::Notifier::Kind::Error);
}

void TReviewModel::AddSelectedRowsToAddendum(int aPosition) {
    TQmAddendumFile* addendum = AddendumAt(aPosition);
    const std::vector<int> rows = SelectedRows();
    if (addendum == nullptr || rows.empty()) return;
    int removed = -1;
    {
        TUpdateScope words(*this, TUpdateScope::WordList);
        // Going from the last row up keeps the remaining row numbers valid after a delete; this
        // relies on SelectedRows being in ascending order.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
            TUnknownWord* word = FUnknownWords[*row];
            FSelectedWords.erase(word);
            AddToAddendum(*word, *addendum, FAddendumDialogs);
            const int pending = PendingIndexOf(word);
            // A word stays listed while it has instances, or when the pending list does not hold
            // it.
            if (!word->Data().empty() || pending < 0) continue;
            FUnknownWords.Delete(*row);
            FreePending(word, pending);
            removed = *row;
        }
        // The lowest deleted row is selected next, or the new last row if that lies beyond the
        // end: deleting rows 4 and 5 of 6 leaves 4 rows, so row 3. It stays -1 when nothing was
        // deleted.
        removed = std::min(removed, FUnknownWords.Count() - 1);
        if (removed >= 0) SelectAndFocusRow(removed);
        // The instance shown may be of a word that is gone.
        Notify(&IReviewView::RelayoutWordList);
        Notify(&IReviewView::WordListChanged);
    }
    if (removed >= 0) Notify(&IReviewView::ShowWordRow, removed);
    UpdateStatusText();
    SaveAddendum(*addendum);
}

void TReviewModel::AddSelectedEntriesToAddendum(int aPosition) {
    TQmAddendumFile* addendum = AddendumAt(aPosition);
    if (addendum == nullptr || FExcluded.SelectedCount() == 0) return;
    int removed = -1;
    {
        TUpdateScope entries(*this, TUpdateScope::Excluded);
        // Counting down means a delete shifts only entries already handled, and the index passed
        // to ExcludedDeleted is still right.
        for (int i = FExcluded.Count() - 1; i >= 0; --i) {
            if (!FExcluded[i].Selected) continue;
            FExcluded.SetSelected(i, false);
            TUnknownWord* word = FExcluded[i].Word;
            AddToAddendum(*word, *addendum, FAddendumDialogs);
            const int pending = PendingIndexOf(word);
            if (!word->Data().empty() || pending < 0) continue;
            FExcluded.Delete(i);
            FreePending(word, pending);
            Notify(&IReviewView::ExcludedDeleted, i);
            removed = i;
        }
        removed = std::min(removed, FExcluded.Count() - 1);
        // The caret moves only if an entry was deleted and the list is not empty.
        if (removed >= 0) {
            FExcludedCaret = removed;
            FExcluded.SetSelected(removed, true);
        }
        Notify(&IReviewView::ExcludedSelectionChanged, -1);
        Notify(&IReviewView::RelayoutWordList);
    }
    UpdateStatusText();
    SaveAddendum(*addendum);
}

void TReviewModel::ManageAddendums() {
    if (FOptions.Addendums == nullptr || FAddendumDialogs == nullptr) return;
    FAddendumDialogs->ManageAddendums(*FOptions.Addendums);
    // Refreshes whatever the dialog did, since it returns no result here.
    FOptions.Addendums->Refresh();
}

void TReviewModel::SetAddendumFolder() {
    if (FOptions.Addendums == nullptr || FAddendumDialogs == nullptr) return;
    TQmAddendumFilesList& addendums = *FOptions.Addendums;
    const std::optional<std::u16string> folder = FAddendumDialogs->ChooseAddendumFolder(addendums.BaseDir());
    // Cancelling or choosing the current folder leaves the loaded set alone.
    if (!folder || *folder == addendums.BaseDir()) return;
    // The set of the old folder is dropped: what was added to it and not yet
    // written is written first, or the folder stays.
    try {
        addendums.SaveToDisk();
    } catch (const EQelmar& e) {
        FNotifier->Show(u"The addendums could not be saved before the folder changed:\n" + e.Message() +
                            u"\n\nThe addendum folder stays as it was.",
                        kSpellerMessageCaption, platform::Notifier::Kind::Error);
        return;
    }
    addendums.SetBaseDir(*folder);
}

}  // namespace tivrel
