// The review model: check pass, the two lists, stash and restore, commit.
#include "review/review_model.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/text.h"
#include "review/review_filters.h"
#include "review/review_status.h"
#include "platform/system.h"
#include "review/speller_confirm_dialog.h"
#include "progress/progress_global.h"
#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::Contents;
using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;
using testing::TContents;

// Takes a copy and sorts it by code unit, so that lists whose order is not under test can be
// compared by content. Duplicates still count.
std::vector<std::u16string> Sorted(std::vector<std::u16string> v) {
    std::sort(v.begin(), v.end());
    return v;
}

// A test puts what the user would do into review.User and calls Run, which makes the check pass
// and then hands the open review to that script. The script's result closes the review, and the
// test looks at the lists and options the run leaves behind.
class ReviewModelTest : public ::testing::Test {
protected:
    void SetUp() override { speller->Known = {u"dobro", u"je"}; }
    // The progress window is global, so one left open here would be picked up by the next test's
    // run.
    void TearDown() override { FreeProgressWindow(); }

    // Sets the mode in the fixture's options, which a run closed with OK also writes to. A test
    // that reads them afterwards therefore sees the run's result, not necessarily aMode.
    int Run(TWorkingMode aMode) {
        options.WorkingMode = aMode;
        return review.Run(options, segments, confirmed, discarded, speller);
    }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    // Nine words, of which je and dobro are known. The other seven reports make four rows: beograd
    // with 3 segments, xyz with 2, NATO and nato with 1 each. Most counts in the tests below come
    // from these figures.
    TSegmentDataList segments = Segments({u"Beograd je dobro", u"NATO nato Beograd", u"beograd xyz xyz"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    ScriptedReview review;
};

TEST_F(ReviewModelTest, CheckPassGathersOneRowPerKeyWithItsSegments) {
    review.User = [](ScriptedReview& r) {
        // Beograd, written twice with a capital and once without, becomes the single row beograd,
        // while NATO and nato stay apart.
        EXPECT_EQ(Sorted(r.WordTexts()), Sorted({u"beograd", u"NATO", u"nato", u"xyz"}));
        EXPECT_EQ(r.View.RowCount, 4);
        // Reported twice in one segment: one row, that segment twice.
        const TUnknownWord* xyz = r.UnknownWords()[r.IndexOfWord(u"xyz")];
        EXPECT_EQ(xyz->Data().size(), 2u);
        EXPECT_EQ(xyz->Data()[0], xyz->Data()[1]);
        // Known words count too: three words in each of the three segments.
        EXPECT_EQ(r.WordCount(), 9);
        EXPECT_EQ(r.View.WordUpdates, 0);
        EXPECT_EQ(r.View.ExcludedUpdates, 0);
        // The pass leaves the first row selected and focused, so the keyboard has a place to start
        // from.
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{0});
        EXPECT_EQ(r.FocusedRow(), 0);
        EXPECT_TRUE(r.View.ShowsTheModel());
        return TReviewModel::mrCancel;
    };
    options.Speller = TWQSpellerOptions{CWqsoExcludeAbbreviations};
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrCancel);
    // The special words are reloaded once for the pass, not for each segment, while Check runs
    // once per segment with the options unchanged.
    EXPECT_EQ(speller->Reloads, 1);
    EXPECT_EQ(speller->Checks, 3);
    for (TWQSpellerOptions o : speller->OptionsSeen) EXPECT_EQ(o, options.Speller);
}

// In wmDiscard the rows that stay are confirmed and the excluded ones discarded. In wmAccept the
// excluded words are the confirmed ones and the discarded list ends empty.
TEST_F(ReviewModelTest, CommitDistributesWordsByWorkingMode) {
    struct Case {
        const char* name;
        TWorkingMode mode;
        std::vector<std::u16string> moveToExcluded;
        TContents wantConfirmed, wantDiscarded;
    };
    // The third and last columns are compared as text with number of segments. Moving xyz and NATO
    // in wmDiscard leaves beograd 3 and nato 1, so there the capitals of NATO do not take nato
    // along.
    const Case cases[] = {
        {"discard, nothing moved: all confirmed", wmDiscard, {},
         {{u"beograd", 3}, {u"NATO", 1}, {u"nato", 1}, {u"xyz", 2}}, {}},
        {"discard, two moved: those discarded", wmDiscard, {u"xyz", u"NATO"},
         {{u"beograd", 3}, {u"nato", 1}}, {{u"xyz", 2}, {u"NATO", 1}}},
        {"accept, nothing moved: nothing confirmed", wmAccept, {}, {}, {}},
        {"accept, one moved: it is confirmed", wmAccept, {u"beograd"}, {{u"beograd", 3}}, {}},
        // The excluded list's search ignores case: NATO aside confirms nato too.
        {"accept, NATO moved: nato confirmed as well", wmAccept, {u"NATO"}, {{u"NATO", 1}, {u"nato", 1}}, {}},
    };
    for (const Case& c : cases) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        // Both lists start with a word that the segments do not contain. It must be gone after OK,
        // which shows that the commit replaces the contents instead of adding to them.
        conf.Add(u"stale", nullptr);
        disc.Add(u"stale", nullptr);
        TReviewOptions o;
        o.WorkingMode = c.mode;
        r.User = [&c](ScriptedReview& s) {
            for (const std::u16string& w : c.moveToExcluded) s.DiscardWord(w);
            return TReviewModel::mrOk;
        };
        EXPECT_EQ(r.Run(o, segments, conf, disc, speller), TReviewModel::mrOk) << c.name;
        EXPECT_EQ(Contents(conf), c.wantConfirmed) << c.name;
        EXPECT_EQ(Contents(disc), c.wantDiscarded) << c.name;
        for (int i = 0; i < conf.Count(); ++i) {
            EXPECT_EQ(conf.GetText(i), conf.GetUnknownWord(i)->Key()) << c.name;
            // A text remembered from earlier carries a null segment; a committed word must carry
            // the segments found in this pass.
            for (const TSegmentData* s : conf.GetUnknownWord(i)->Data()) EXPECT_NE(s, nullptr) << c.name;
        }
        EXPECT_EQ(r.Pending().Count(), 0) << c.name;
    }
}

// Options edited in the dialog belong to the review until it closes. Even a second check pass that
// already uses them must not write them to the caller's object.
TEST_F(ReviewModelTest, OkWritesOptionsBackCancelLeavesThemAlone) {
    options.Speller = kDefaultSpellerOptions;
    review.User = [](ScriptedReview& r) {
        // Options() is copied, changed and handed back, while the mode goes through its own call,
        // so both ways of changing a setting are covered.
        TReviewOptions changed = r.Options();
        changed.Speller = TWQSpellerOptions{CWqsoExcludeUppercaseWords};
        r.SetOptions(changed);
        r.SetWorkingMode(wmDiscard);
        EXPECT_TRUE(r.SpellCheck(true));  // a re-check before Cancel
        return TReviewModel::mrCancel;
    };
    EXPECT_EQ(Run(wmAccept), TReviewModel::mrCancel);
    EXPECT_EQ(options.WorkingMode, wmAccept);
    EXPECT_EQ(options.Speller, kDefaultSpellerOptions);

    ScriptedReview second;
    // OK this time: what the user left the dialog with comes back.
    second.User = [](ScriptedReview& r) {
        TReviewOptions changed = r.Options();
        changed.Speller = TWQSpellerOptions{CWqsoExcludeUppercaseWords};
        r.SetOptions(changed);
        r.SetWorkingMode(wmDiscard);
        return TReviewModel::mrOk;
    };
    // Set again because the expectations above do not stop the test. Starting from wmAccept, a
    // final wmDiscard can only have come from the second run.
    options.WorkingMode = wmAccept;
    EXPECT_EQ(second.Run(options, segments, confirmed, discarded, speller), TReviewModel::mrOk);
    EXPECT_EQ(options.WorkingMode, wmDiscard);
    EXPECT_EQ(options.Speller, TWQSpellerOptions{CWqsoExcludeUppercaseWords});
}

// Five texts are remembered and two come back. A match needs the very text of a row, so neither
// another spelling in capitals nor a word that is no longer unknown returns.
TEST_F(ReviewModelTest, RememberedWordsReturnOnlyOnAnExactText) {
    // Loaded from the word-list file by the run: texts only, nil segments.
    discarded.Add(u"NATO", nullptr);
    discarded.Add(u"Nato", nullptr);  // this run shows "nato": not the same text
    discarded.Add(u"Beograd", nullptr);  // this run shows "beograd"
    discarded.Add(u"xyz", nullptr);
    discarded.Add(u"gone", nullptr);  // not unknown this time
    review.User = [](ScriptedReview& r) {
        EXPECT_EQ(Sorted(r.ExcludedTexts()), Sorted({u"NATO", u"xyz"}));
        EXPECT_EQ(Sorted(r.WordTexts()), Sorted({u"beograd", u"nato"}));
        // After the pass only the first entry is selected.
        EXPECT_EQ(r.Excluded().SelectedCount(), 1);
        EXPECT_TRUE(r.Excluded()[0].Selected);
        return TReviewModel::mrOk;
    };
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrOk);
    // The 2 of xyz tells the pass's own word from the remembered one, which would count a single
    // null segment. The texts that did not return, such as "gone", have left the list.
    EXPECT_EQ(Contents(discarded), (TContents{{u"NATO", 1}, {u"xyz", 2}}));
    EXPECT_EQ(Contents(confirmed), (TContents{{u"beograd", 3}, {u"nato", 1}}));
}

// The mode decides which list is read at the start. Here xyz comes from the confirmed list,
// beograd in the discarded list has no effect, and OK then empties that list.
TEST_F(ReviewModelTest, AcceptModeRestoresFromTheConfirmedList) {
    confirmed.Add(u"xyz", nullptr);
    discarded.Add(u"beograd", nullptr);  // ignored in wmAccept
    review.User = [](ScriptedReview& r) {
        EXPECT_EQ(r.ExcludedTexts(), std::vector<std::u16string>{u"xyz"});
        return TReviewModel::mrOk;
    };
    EXPECT_EQ(Run(wmAccept), TReviewModel::mrOk);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
    EXPECT_EQ(discarded.Count(), 0);
}

// A second pass builds new word objects, so the excluded words are carried over as texts: they are
// stashed in the run's list, the pass runs, and those that turn up again are put aside once more.
TEST_F(ReviewModelTest, RecheckKeepsExcludedWordsThatAreStillUnknown) {
    review.User = [this](ScriptedReview& r) {
        r.DiscardWord(u"beograd");
        r.DiscardWord(u"xyz");
        // From here on xyz is no longer reported, so its stashed text finds no row to return to
        // and it shows in neither list.
        speller->Known.insert(u"xyz");  // e.g. added to an addendum meanwhile
        EXPECT_TRUE(r.SpellCheck(true));
        EXPECT_EQ(r.ExcludedTexts(), std::vector<std::u16string>{u"beograd"});
        EXPECT_EQ(Sorted(r.WordTexts()), Sorted({u"NATO", u"nato"}));
        // The run's discarded list holds the stashed texts only, until OK.
        EXPECT_EQ(Contents(discarded), (TContents{{u"beograd", 1}, {u"xyz", 1}}));
        // The stash holds a null in place of segments, because the segments come from the new
        // pass.
        EXPECT_EQ(discarded.GetUnknownWord(0)->Data()[0], nullptr);
        // The restored word is the new pass's own object, with its segments.
        EXPECT_EQ(r.Excluded()[0].Word->Data().size(), 3u);
        // The second pass reloads the special words as well, so that changes made while the dialog
        // was open take effect.
        EXPECT_EQ(speller->Reloads, 2);
        return TReviewModel::mrOk;
    };
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrOk);
    // OK replaces the stashed texts with the real words. xyz, still in the stash a moment ago,
    // ends in neither list.
    EXPECT_EQ(Contents(discarded), (TContents{{u"beograd", 3}}));
    EXPECT_EQ(Contents(confirmed), (TContents{{u"NATO", 1}, {u"nato", 1}}));
}

// Entries equal but for case stand side by side, and the search must then pick the one with the
// very same text. It is run on Latin and on Cyrillic words, since both alphabets need case
// folding.
TEST_F(ReviewModelTest, ExcludedSearchIgnoresCaseButMatchesExactly) {
    segments = Segments({u"NATO nato Nato", u"НАТО нато Нато"});
    review.User = [](ScriptedReview& r) -> int {
        for (const char16_t* w : {u"nato", u"NATO", u"нато", u"НАТО"}) r.DiscardWord(w);
        struct Case {
            const char16_t* word;
            bool found;
        };
        // Nato was reported but counts under nato, so no entry has that text and the search must
        // fail although two entries match it when case is ignored.
        for (const Case& c : {Case{u"nato", true}, Case{u"NATO", true}, Case{u"Nato", false},
                              Case{u"нато", true}, Case{u"НАТО", true}, Case{u"Нато", false}, Case{u"", false},
                              Case{u"xyz", false}}) {
            // A value that no outcome gives, so that -1 afterwards proves the call has written the
            // index.
            int index = -2;
            EXPECT_EQ(r.IsDiscarded(c.word, index), c.found) << platform::ToUtf8(c.word);
            if (c.found) {
                EXPECT_GE(index, 0);
                // EXPECT_GE does not stop the test, so the index is checked again before it is
                // used.
                if (index >= 0) {
                    EXPECT_EQ(r.Excluded()[index].Text, c.word);
                }
            } else {
                EXPECT_EQ(index, -1);
            }
        }
        // Accepting the exact text moves that entry back, and only it.
        r.AcceptWord(u"НАТО");
        EXPECT_EQ(r.WordTexts(), std::vector<std::u16string>{u"НАТО"});
        EXPECT_FALSE(r.IsDiscarded(u"НАТО"));
        EXPECT_TRUE(r.IsDiscarded(u"нато"));
        return TReviewModel::mrCancel;
    };
    // Texts: "nato" (key of Nato+nato) and "NATO" on each alphabet.
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrCancel);
}

// Positions and texts that do not fit are ignored without a change. The second half checks that
// valid moves around them still count correctly.
TEST_F(ReviewModelTest, MovesOutOfRangeOrOfAbsentWordsChangeNothing) {
    review.User = [](ScriptedReview& r) {
        // A copy in row order: a row that merely changed its place would be noticed too.
        const auto words = r.WordTexts();
        r.MoveToExcluded(-1);
        r.MoveToExcluded(r.UnknownWords().Count());
        // The excluded list is still empty, so even position 0 is out of range.
        r.MoveToWordList(0);
        r.DiscardWord(u"absent");
        r.DiscardWord(u"");
        r.AcceptWord(u"xyz");  // in the word list, not excluded
        EXPECT_EQ(r.WordTexts(), words);
        EXPECT_TRUE(r.Excluded().Empty());

        r.MoveToExcluded(0);
        // The row below slides up to 0 after the first move, so the two calls move two different
        // words.
        r.MoveToExcluded(0);
        EXPECT_EQ(r.Excluded().Count(), 2);
        EXPECT_EQ(r.Excluded().SelectedCount(), 2);  // each new entry selected, earlier ones stay
        r.MoveToWordList(5);
        EXPECT_EQ(r.Excluded().Count(), 2);
        // Four rows less two, plus the one coming back, makes three, and the view's row count has
        // to follow.
        r.MoveToWordList(1);
        EXPECT_EQ(r.UnknownWords().Count(), 3);
        EXPECT_EQ(r.View.RowCount, 3);
        return TReviewModel::mrCancel;
    };
    Run(wmDiscard);
}

// The new focus is counted over the rows that stay. With {0, 2} selected and 2 focused, old rows 1
// and 3 remain; the first at or after 2 is old 3, now row 1. If none follows, the last remaining
// row takes the focus.
TEST_F(ReviewModelTest, DiscardSelectionMovesTheSelectedRowsAndFocusesTheFirstRowAtOrAfterTheFocusedOne) {
    // Rows: beograd (3), xyz (2), then NATO and nato (1 each, in either order).
    struct Case {
        const char* name;
        std::vector<int> selected;
        int focused;
        int wantFocused;  // -1: no row left, or none focused
    };
    const Case cases[] = {
        {"one row in the middle", {1}, 1, 1},
        {"the first two", {0, 1}, 0, 0},
        {"the last two: focus on the new last row", {2, 3}, 3, 1},
        {"three, focused in the middle: the first row below them", {0, 1, 2}, 1, 0},
        {"a gap, focused below it: the row after the focused one", {0, 2}, 2, 1},
        {"focused row not selected: it keeps the focus", {0}, 2, 1},
        {"no focused row: none afterwards", {1}, -1, -1},
        {"all rows", {0, 1, 2, 3}, 0, -1},
        {"nothing selected: nothing moves", {}, 2, 2},
    };
    for (const Case& c : cases) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        r.User = [&c](ScriptedReview& s) {
            // The texts are read before the command, because afterwards the same positions belong
            // to other words.
            const auto rows = s.WordTexts();
            std::vector<std::u16string> moved;
            for (int row : c.selected) moved.push_back(rows[static_cast<std::size_t>(row)]);
            s.SetWordSelection(c.selected, c.focused);
            // Setting the selection may already have changed the counter, so the command is
            // measured from here.
            const int unbatched = s.View.UnbatchedWordListChanges;
            s.DiscardSelection();
            // The command's changes reach the view in one update.
            EXPECT_EQ(s.View.UnbatchedWordListChanges, unbatched) << c.name;
            EXPECT_EQ(Sorted(s.ExcludedTexts()), Sorted(moved)) << c.name;
            EXPECT_EQ(s.UnknownWords().Count(), 4 - static_cast<int>(moved.size())) << c.name;
            EXPECT_EQ(s.FocusedRow(), c.wantFocused) << c.name;
            // With nothing selected the command leaves marks and selection alone, so the rules for
            // them apply to the other cases only.
            if (!c.selected.empty()) {
                // Only the moved words are marked in the excluded list; the focused row alone is selected.
                EXPECT_EQ(s.Excluded().SelectedCount(), static_cast<int>(moved.size())) << c.name;
                // Rows selected before the command are gone, so the selection shrinks to the
                // focused row, or to nothing if no row is focused.
                EXPECT_EQ(s.SelectedRows(), c.wantFocused < 0 ? std::vector<int>{} : std::vector<int>{c.wantFocused})
                    << c.name;
            }
            EXPECT_TRUE(s.View.ShowsTheModel()) << c.name;
            EXPECT_EQ(s.View.WordUpdates, 0) << c.name;
            EXPECT_EQ(s.View.ExcludedUpdates, 0) << c.name;
            if (!c.selected.empty()) {
                EXPECT_EQ(s.View.Focused, 'w') << c.name;
            }
            return TReviewModel::mrCancel;
        };
        r.Run(o, segments, conf, disc, speller);
    }
}

// Works on positions in the excluded list: beograd at 0, NATO and nato in the middle, xyz at 3.
// Returned words take their place in the word list's current sort order, not at its end.
TEST_F(ReviewModelTest, AcceptSelectionReturnsTheSelectedEntriesSorted) {
    review.User = [](ScriptedReview& r) {
        while (r.UnknownWords().Count() > 0) r.MoveToExcluded(0);
        const auto entries = r.ExcludedTexts();  // beograd, NATO and nato, xyz
        EXPECT_EQ(entries.back(), u"xyz");
        // The last entry is taken on purpose: nothing stands below it, so the selection has to
        // fall back to the new last entry, position 2.
        r.SetExcludedSelection({3});
        r.AcceptSelection();
        EXPECT_EQ(r.WordTexts(), std::vector<std::u16string>{u"xyz"});
        // The entry below the moved one, here the new last entry, is selected.
        EXPECT_EQ(r.Excluded().SelectedCount(), 1);
        EXPECT_TRUE(r.Excluded()[2].Selected);

        r.SetExcludedSelection({0, 7});  // beograd; a position that does not exist is ignored
        const int unbatched = r.View.UnbatchedWordListChanges;
        r.AcceptSelection();
        EXPECT_EQ(r.View.UnbatchedWordListChanges, unbatched);  // one update for the command
        // beograd returns after xyz but has 3 segments against 2, so it goes above it.
        EXPECT_EQ(r.WordTexts(), (std::vector<std::u16string>{u"beograd", u"xyz"}));  // most instances first
        EXPECT_EQ(Sorted(r.ExcludedTexts()), Sorted({u"NATO", u"nato"}));
        // One of the two NATO spellings has moved up to the place of beograd and takes the mark.
        EXPECT_TRUE(r.Excluded()[0].Selected);
        EXPECT_TRUE(r.View.ShowsTheModel());

        r.SetExcludedSelection({});
        r.AcceptSelection();  // nothing selected: nothing moves
        EXPECT_EQ(r.Excluded().Count(), 2);
        return TReviewModel::mrCancel;
    };
    Run(wmDiscard);
}

// The selection belongs to words, not to row numbers: sorting carries it along, and leaving the
// word list ends it.
TEST_F(ReviewModelTest, SelectionStaysOnItsWordsAcrossSortsAndMoves) {
    review.User = [](ScriptedReview& r) {
        const int xyz = r.IndexOfWord(u"xyz");
        // One valid row among two invalid ones: the valid one must still be selected.
        r.SetWordSelection({xyz, -1, 99}, xyz);  // positions out of range are ignored
        EXPECT_EQ(r.SelectedTexts(), std::vector<std::u16string>{u"xyz"});
        // Descending by text puts xyz first, so its row changes to 0 and selection and focus have
        // to follow it there.
        r.SetSort(TReviewModel::LsWord, true);
        EXPECT_EQ(r.IndexOfWord(u"xyz"), 0);
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{0});
        EXPECT_EQ(r.FocusedRow(), 0);
        EXPECT_TRUE(r.View.ShowsTheModel());

        // A word leaves the selection with the word list and comes back unselected.
        r.DiscardWord(u"xyz");
        EXPECT_TRUE(r.SelectedRows().empty());
        EXPECT_EQ(r.FocusedRow(), -1);
        r.AcceptWord(u"xyz");
        EXPECT_TRUE(r.SelectedRows().empty());
        EXPECT_TRUE(r.View.ShowsTheModel());

        r.SelectAndFocusRow(2);
        // Four rows are numbered 0 to 3. The call must keep the selection of row 2 instead of
        // clearing it.
        r.SelectAndFocusRow(4);  // out of range: nothing
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{2});
        r.SelectFirstItems();
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{0});
        // Selecting the first items also scrolls to them, so the selected row is in sight.
        EXPECT_EQ(r.View.RowScrolledTo, 0);
        r.ClearWordSelection();
        EXPECT_TRUE(r.View.ShowsTheModel());
        return TReviewModel::mrCancel;
    };
    Run(wmDiscard);
}

// A script can close the review by calling Ok or Cancel, or by returning a result. An explicit
// call wins over the returned value, and 0 without a call counts as Cancel.
TEST_F(ReviewModelTest, TheViewClosesTheReviewWithOkOrCancel) {
    struct Case {
        const char* name;
        std::function<int(ScriptedReview&)> user;
        int want;
    };
    const Case cases[] = {
        {"Ok", [](ScriptedReview& r) { r.Ok(); return 0; }, TReviewModel::mrOk},
        {"Cancel", [](ScriptedReview& r) { r.Cancel(); return 0; }, TReviewModel::mrCancel},
        {"the first close counts", [](ScriptedReview& r) { r.Cancel(); return TReviewModel::mrOk; },
         TReviewModel::mrCancel},
        {"a view that returns unclosed", [](ScriptedReview&) { return 0; }, TReviewModel::mrCancel},
    };
    for (const Case& c : cases) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        r.User = c.user;
        EXPECT_EQ(r.Run(o, segments, conf, disc, speller), c.want) << c.name;
        // Nothing was moved, so OK confirms the four rows, which also shows that default options
        // confirm what stays in the word list. Cancel leaves the list as empty as it was.
        EXPECT_EQ(conf.Count(), c.want == TReviewModel::mrOk ? 4 : 0) << c.name;
    }
    // Without a view nothing is shown and the pass stands as it is.
    TReviewModel alone;
    // The base class is used directly here. With no view to ask, Run commits the pass and reports
    // OK instead of waiting for an answer.
    EXPECT_EQ(alone.Run(options, segments, confirmed, discarded, speller), TReviewModel::mrOk);
    EXPECT_EQ(confirmed.Count(), 4);
}

// Sorting by code unit would give AAA, Bbz, Ccc, aab, bbb, with the capitals first. Ignoring case,
// aab goes next to AAA and Bbz after bbb.
TEST_F(ReviewModelTest, ExcludedListIsAlphabeticalIgnoringCase) {
    segments = Segments({u"Ccc bbb AAA Bbz aab"});
    review.User = [](ScriptedReview& r) {
        while (r.UnknownWords().Count() > 0) r.MoveToExcluded(0);
        EXPECT_EQ(r.ExcludedTexts(), (std::vector<std::u16string>{u"AAA", u"aab", u"bbb", u"Bbz", u"Ccc"}));
        return TReviewModel::mrCancel;
    };
    Run(wmDiscard);
}

// The mode sets the starting direction of the count column: 3, 2, 1, 1 in wmDiscard and 1, 1, 2, 3
// in wmAccept. The column itself is LsCount in both.
TEST_F(ReviewModelTest, SortsByInstancesMostFrequentFirstWhenDiscarding) {
    struct Case {
        TWorkingMode mode;
        std::vector<std::size_t> counts;
    };
    for (const Case& c : {Case{wmDiscard, {3, 2, 1, 1}}, Case{wmAccept, {1, 1, 2, 3}}}) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        o.WorkingMode = c.mode;
        r.User = [&c](ScriptedReview& s) {
            std::vector<std::size_t> counts;
            for (const TUnknownWord* w : s.UnknownWords()) counts.push_back(w->Data().size());
            EXPECT_EQ(counts, c.counts);
            EXPECT_EQ(s.SortColumn(), TReviewModel::LsCount);
            return TReviewModel::mrCancel;
        };
        r.Run(o, segments, conf, disc, speller);
    }
}

// alfa comes first by text but has more segments, 2 against 1, so the two columns give opposite
// signs and cannot be confused. LsNone and LsItem give the same sign as ascending LsCount.
TEST_F(ReviewModelTest, CompareWordsByColumnAndDirection) {
    TUnknownWord a(u"alfa"), b(u"beta");
    // The count comparison needs the number of segments only, so null ones will do.
    a.Add(nullptr);
    a.Add(nullptr);
    b.Add(nullptr);
    struct Case {
        TReviewModel::TSortColumn column;
        bool descending;
        int sign;  // of Compare(alfa, beta)
    };
    for (const Case& c : {Case{TReviewModel::LsWord, false, -1}, Case{TReviewModel::LsWord, true, 1},
                          Case{TReviewModel::LsCount, false, 1}, Case{TReviewModel::LsCount, true, -1},
                          Case{TReviewModel::LsNone, false, 1}, Case{TReviewModel::LsItem, false, 1}}) {
        review.SetSort(c.column, c.descending);
        const int result = review.CompareWords(a, b);
        // Reduces the result to -1, 0 or 1, since the comparer promises a sign and not a size.
        EXPECT_EQ((result > 0) - (result < 0), c.sign) << int(c.column) << c.descending;
        EXPECT_EQ(review.CompareWords(a, a), 0);
    }
}

// Changing the mode turns the question round, so the words change sides: those put aside become
// the list to look through. With nothing put aside there is no exchange, as it would leave the
// word list empty.
TEST_F(ReviewModelTest, SwitchingModeExchangesNonEmptyLists) {
    review.User = [](ScriptedReview& r) {
        r.SetWorkingMode(wmAccept);  // empty excluded list: nothing moves
        EXPECT_EQ(r.UnknownWords().Count(), 4);
        // The view is told of the new mode even though no word has moved.
        EXPECT_EQ(r.View.ModeChanges, 1);
        r.DiscardWord(u"xyz");
        const auto words = Sorted(r.WordTexts());
        // xyz alone is now in the word list, and the three others are excluded.
        r.SetWorkingMode(wmDiscard);
        EXPECT_EQ(r.WordTexts(), std::vector<std::u16string>{u"xyz"});
        EXPECT_EQ(Sorted(r.ExcludedTexts()), words);
        r.SetWorkingMode(wmDiscard);  // same mode: nothing
        // Setting the current mode again neither swaps the lists nor notifies the view, so the
        // count stays at 2.
        EXPECT_EQ(r.View.ModeChanges, 2);
        r.SetWorkingMode(wmAccept);
        EXPECT_EQ(Sorted(r.WordTexts()), words);
        EXPECT_EQ(r.ExcludedTexts(), std::vector<std::u16string>{u"xyz"});
        EXPECT_TRUE(r.Excluded()[0].Selected);
        // An exchange replaces both lists, so each starts with its first item selected, as after a
        // pass.
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{0});
        EXPECT_EQ(r.FocusedRow(), 0);
        EXPECT_TRUE(r.View.ShowsTheModel());
        return TReviewModel::mrOk;
    };
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrOk);
    // The run ends in wmAccept with xyz excluded, so xyz is the confirmed word, although the run
    // was started in wmDiscard.
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
    EXPECT_EQ(options.WorkingMode, wmAccept);
}

// xyz is restored from the confirmed list and is the one word confirmed at the end; wmDiscard
// would have confirmed all four rows. OK also writes a valid mode back in place of the 7. No
// script is set, so the review closes with OK.
TEST_F(ReviewModelTest, DamagedModeValueCountsAsAccept) {
    confirmed.Add(u"xyz", nullptr);
    EXPECT_EQ(Run(static_cast<TWorkingMode>(7)), TReviewModel::mrOk);
    EXPECT_EQ(options.WorkingMode, wmAccept);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"xyz", 2}}));
}

// With no segment there is no row to select and no time to measure. The dialog must still appear
// once, and its status must show a total of zero.
TEST_F(ReviewModelTest, NoSegmentsStillShowsTheDialog) {
    segments.clear();
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrOk);
    EXPECT_EQ(review.View.Shown, 1);
    EXPECT_EQ(review.UnknownWords().Count(), 0);
    EXPECT_NE(review.StatusText().find(u"Total Words: 0 "), std::u16string::npos);
    EXPECT_EQ(confirmed.Count(), 0);
}

// A missing speller and one that reports itself disabled end the same way: no segment is checked
// and no dialog is shown.
TEST_F(ReviewModelTest, UnusableSpellerEndsWithCancelUnshown) {
    for (bool nullSpeller : {true, false}) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        // Opened anew in each round, because the run has to free the window on this early way out
        // too.
        OpenProgressWindow(std::make_unique<TProgressWindow>([] { return 0u; }));
        // Disabled in both rounds. In the first the run is given a null pointer instead, so the
        // flag matters in the second alone.
        speller->IsEnabled = false;
        std::shared_ptr<IWQSpeller> s = nullSpeller ? nullptr : speller;
        EXPECT_EQ(r.Run(o, segments, conf, disc, s), TReviewModel::mrCancel);
        EXPECT_EQ(r.View.Shown, 0);
        EXPECT_EQ(ProgressWindow(), nullptr);
        EXPECT_EQ(speller->Checks, 0);
    }
}

// The request arrives while segment 2 is being checked. That check finishes, the third never
// starts, and the run ends as cancelled without showing the dialog.
TEST_F(ReviewModelTest, CancelInTheProgressWindowStopsAfterTheCurrentSegment) {
    // The window belongs to the global holder. This pointer is good only until the run frees the
    // window, so it is used inside the pass and nowhere after.
    TProgressWindow* progress = OpenProgressWindow(std::make_unique<TProgressWindow>([] { return 0u; }));
    speller->AfterCheck = [progress](int aChecks) {
        if (aChecks == 2) progress->CancelButtonClick();
    };
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrCancel);
    EXPECT_EQ(speller->Checks, 2);
    EXPECT_EQ(review.View.Shown, 0);
    EXPECT_EQ(ProgressWindow(), nullptr);
    // The view's own progress bar stands in for a missing progress window and must stay hidden
    // when there is one.
    EXPECT_EQ(review.View.OwnProgressShown, 0);
}

// Inside the speller's callback the current segment has not been counted yet, so the third check
// still sees the figures of the first two.
TEST_F(ReviewModelTest, ProgressWindowCountsThePassAndIsFreedBeforeShowing) {
    TProgressWindow* progress = OpenProgressWindow(std::make_unique<TProgressWindow>([] { return 0u; }));
    review.User = [](ScriptedReview&) {
        EXPECT_EQ(ProgressWindow(), nullptr);
        return TReviewModel::mrOk;
    };
    speller->AfterCheck = [progress](int aChecks) {
        if (aChecks == 3) {
            EXPECT_EQ(progress->Counts().SegmentsDone, 2);
            // Both finished segments hold an unknown word: Beograd in the first, all three words
            // in the second. Their words make 3 + 3 = 6.
            EXPECT_EQ(progress->Counts().SegmentsWithErrors, 2);
            EXPECT_EQ(progress->Counts().WordCount, 6);
        }
    };
    EXPECT_EQ(Run(wmDiscard), TReviewModel::mrOk);
    EXPECT_EQ(review.View.OwnProgressShown, 0);
}

TEST_F(ReviewModelTest, OwnProgressBarWithoutProgressWindow) {
    // 8193 segments; the clock runs 1100 ms per read.
    std::uint32_t now = 0;
    ScriptedReview r([&now] { return now += 1100; });
    TSegmentDataList many;
    // One known word per segment: no rows to build, and the word count equals the number of
    // segments.
    for (int i = 0; i < 8193; ++i) many.push_back(std::make_unique<TSegmentData>(nullptr, u"", u"dobro"));
    r.User = [](ScriptedReview& s) {
        // A second pass from inside the dialog, so each figure of the progress bar below is
        // expected twice.
        EXPECT_TRUE(s.SpellCheck(true));
        return TReviewModel::mrOk;
    };
    TReviewOptions o;
    EXPECT_EQ(r.Run(o, many, confirmed, discarded, speller), TReviewModel::mrOk);
    EXPECT_EQ(r.View.OwnProgressShown, 2);
    EXPECT_EQ(r.View.OwnProgressHidden, 2);
    EXPECT_EQ(r.View.OwnProgressMaximum, 8193);
    // Clock reads per pass: start, i = 0, i = 4096 (past), i = 8192 (past), stop.
    EXPECT_EQ(r.View.OwnProgressPositions, (std::vector<int>{4097, 8193, 4097, 8193}));
    // The count starts again with each pass; adding up both would give 16386.
    EXPECT_EQ(r.WordCount(), 8193);
}

// The figures are the check pass's own: a speller that gets ready when it is
// asked whether it can be used (its dictionary opened) adds nothing to them,
// in the first pass nor in a check again.
TEST_F(ReviewModelTest, FiguresMeasureThePassAlone) {
    std::uint32_t now = 5000;
    // Stands for a speller that needs 650 ms to open its dictionary. It moves the test's clock
    // through a reference, so the clock has to outlive it.
    class ReadiedSpeller : public FakeSpeller {
    public:
        explicit ReadiedSpeller(std::uint32_t& aNow) : FNow(aNow) {}
        bool Enabled() override {
            FNow += 650;
            return true;
        }
    private:
        std::uint32_t& FNow;
    };
    auto readied = std::make_shared<ReadiedSpeller>(now);
    readied->Known = speller->Known;
    // Ten ms for each of the three segments, 30 for the pass. If the time spent in Enabled were
    // included, the figure would be 680.
    readied->AfterCheck = [&now](int) { now += 10; };
    // This clock does not advance when read, so the number of reads has no influence on the
    // figures.
    ScriptedReview r([&now] { return now; });
    std::vector<std::uint32_t> elapsed;
    r.User = [&elapsed](ScriptedReview& s) {
        elapsed.push_back(s.ElapsedTime());
        EXPECT_EQ(s.StatusText(), FormatReviewStatus(30, 9));
        EXPECT_TRUE(s.SpellCheck(true));
        elapsed.push_back(s.ElapsedTime());
        return TReviewModel::mrOk;
    };
    EXPECT_EQ(r.Run(options, segments, confirmed, discarded, readied), TReviewModel::mrOk);
    // The second pass measures itself from zero: 30 again, not 60.
    EXPECT_EQ(elapsed, (std::vector<std::uint32_t>{30, 30}));
}

// The exception passes through Run to the caller. On its way the update counters must return to
// zero and the progress window must go, or the lists would stay frozen.
TEST_F(ReviewModelTest, ListsRepaintAgainWhenTheSpellerThrows) {
    speller->AfterCheck = [](int) { throw std::runtime_error("speller failed"); };
    OpenProgressWindow(std::make_unique<TProgressWindow>([] { return 0u; }));
    EXPECT_THROW(Run(wmDiscard), std::runtime_error);
    EXPECT_EQ(review.View.WordUpdates, 0);
    EXPECT_EQ(review.View.ExcludedUpdates, 0);
    EXPECT_EQ(ProgressWindow(), nullptr);
}

// Segments with their source texts, for the filters that read the source.
TSegmentDataList SourcedSegments(std::initializer_list<std::pair<const char16_t*, const char16_t*>> aPairs) {
    // Ids count from 1 as in Segments, so no segment has a null id.
    TSegmentDataList list;
    std::intptr_t id = 1;
    for (const auto& [source, target] : aPairs)
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(id++), source, target));
    return list;
}

TEST(ReviewFilters, UpperCaseWholeWordsAndAbbreviations) {
    struct Case {
        const char16_t* text;
        bool upper, abbreviation;
    };
    // An upper-case word consists of capital letters alone: a digit, a hyphen, an apostrophe or a
    // dot rules it out. An abbreviation is told by its final dot, whatever comes before it, so "."
    // passes and "itd" does not.
    for (const Case& c : {Case{u"NATO", true, false}, Case{u"НАТО", true, false}, Case{u"B92", false, false},
                          Case{u"NATO-u", false, false}, Case{u"D'OR", false, false}, Case{u"ITD.", false, true},
                          Case{u"Nato", false, false}, Case{u"itd.", false, true}, Case{u"itd", false, false},
                          Case{u".", false, true}, Case{u"", false, false}}) {
        EXPECT_EQ(IsUpperCaseWord(c.text), c.upper) << platform::ToUtf8(c.text);
        EXPECT_EQ(IsAbbreviation(c.text), c.abbreviation) << platform::ToUtf8(c.text);
    }
    struct WholeCase {
        const char16_t* text;
        bool found;
    };
    // A letter on either side, Latin or Cyrillic, makes the hit part of a longer word; digits,
    // hyphens and brackets do not. In "NATOs and NATO" the first hit fails and the search has to
    // go on to the second.
    for (const WholeCase& c : {WholeCase{u"NATO", true}, WholeCase{u"the NATO pact", true},
                               WholeCase{u"NATOs", false}, WholeCase{u"xNATO", false}, WholeCase{u"NATO1", true},
                               WholeCase{u"NATO-u", true}, WholeCase{u"(NATO)", true}, WholeCase{u"nato", false},
                               WholeCase{u"NATOs and NATO", true}, WholeCase{u"NATOНАТО", false},
                               WholeCase{u"ЉNATO", false}, WholeCase{u"", false}}) {
        EXPECT_EQ(ContainsWholeWord(u"NATO", c.text), c.found) << platform::ToUtf8(c.text);
    }
    // An empty word would match at any position, so it is ruled out.
    EXPECT_FALSE(ContainsWholeWord(u"", u"NATO"));
}

// One segment whose source lacks the whole word is enough to fail, and so is a null segment, which
// has no source to look at. The word must also be in capitals itself.
TEST(ReviewFilters, UpperCaseInSourceNeedsEveryInstance) {
    TSegmentDataList segments = SourcedSegments({{u"NATO pact", u""}, {u"NATO-u", u""}, {u"NATOs", u""}});
    TUnknownWord everywhere(u"NATO"), once(u"NATO"), missing(u"NATO"), unsourced(u"NATO"), lower(u"nato");
    everywhere.Add(segments[0].get());
    everywhere.Add(segments[1].get());
    once.Add(segments[0].get());
    missing.Add(segments[0].get());
    missing.Add(segments[2].get());  // only inside NATOs
    unsourced.Add(nullptr);
    lower.Add(segments[0].get());
    EXPECT_TRUE(IsUpperCaseInEverySource(u"NATO", everywhere));
    EXPECT_TRUE(IsUpperCaseInEverySource(u"NATO", once));
    EXPECT_FALSE(IsUpperCaseInEverySource(u"NATO", missing));
    EXPECT_FALSE(IsUpperCaseInEverySource(u"NATO", unsourced));
    EXPECT_FALSE(IsUpperCaseInEverySource(u"nato", lower));
}

// A notifier and a launcher that record instead of showing or starting anything.
struct RecordingNotifier : platform::Notifier {
    struct Message {
        std::u16string text, caption;
        Kind kind;
    };
    std::vector<Message> Messages;
    void Show(std::u16string_view aText, std::u16string_view aCaption, Kind aKind) override {
        // Copied into strings, because the views need not stay valid after the call.
        Messages.push_back({std::u16string(aText), std::u16string(aCaption), aKind});
    }
};

struct RecordingLauncher : platform::Launcher {
    std::vector<std::u16string> Calls;  // file | parameters | folder
    void Open(std::u16string_view aFile, std::u16string_view aParameters, std::u16string_view aFolder) override {
        // The three arguments are joined into one line, so a single comparison checks them
        // together with their order.
        Calls.push_back(std::u16string(aFile) + u"|" + std::u16string(aParameters) + u"|" + std::u16string(aFolder));
    }
};

// Rows that the filters tell apart; each word once, so the rows keep the
// order of their keys: AAA, bbb, CCC, ddd, itd, itd., NATO, X1.
class ReviewCommandsTest : public ReviewModelTest {
protected:
    void SetUp() override {
        // The base fills in the known words. None of them occurs in the new segments, so all eight
        // words become rows.
        ReviewModelTest::SetUp();
        segments = SourcedSegments({{u"Aaa and NATO", u"AAA bbb CCC ddd"}, {u"NATO-u", u"itd itd. NATO X1"}});
        review.SetNotifier(notifier);
        review.SetLauncher(launcher);
    }
    // Runs the script in the review, then cancels.
    void InReview(std::function<void(ScriptedReview&)> aScript) {
        // The script is held by reference, which is enough because Run returns before this
        // function does. A later Run needs a new User, as this one refers to an argument that no
        // longer exists.
        review.User = [&aScript](ScriptedReview& r) {
            aScript(r);
            return TReviewModel::mrCancel;
        };
        // The script always cancels, so nothing is committed and a test can call this several
        // times with different cases.
        Run(wmDiscard);
    }
    static void Select(ScriptedReview& r, std::vector<const char16_t*> aTexts, const char16_t* aFocused) {
        std::vector<int> rows;
        // Texts are turned into rows at the moment of the call, so a test can name words without
        // knowing their places. A null focus text means that no row is focused.
        for (const char16_t* t : aTexts) rows.push_back(r.IndexOfWord(t));
        r.SetWordSelection(rows, aFocused ? r.IndexOfWord(aFocused) : -1);
    }
    static std::u16string FocusedText(const ScriptedReview& r) {
        return r.FocusedRow() < 0 ? u"" : r.UnknownWords()[r.FocusedRow()]->Text();
    }
    RecordingNotifier notifier;
    RecordingLauncher launcher;
};

// Each filter is run in both directions. X1 fails the upper-case filter because of its digit, so
// three of the eight words pass it.
TEST_F(ReviewCommandsTest, FiltersMoveTheirWordsBothWays) {
    struct Case {
        const char* name;
        void (TReviewModel::*discard)();
        void (TReviewModel::*accept)();
        std::vector<std::u16string> moved;
    };
    const Case cases[] = {
        {"upper case", &TReviewModel::DiscardUpperCase, &TReviewModel::AcceptUpperCase, {u"AAA", u"CCC", u"NATO"}},
        // AAA's source has Aaa only; NATO stands whole in both sources (NATO-u counts).
        {"upper case also in source", &TReviewModel::DiscardUpperCaseInSource,
         &TReviewModel::AcceptUpperCaseInSource, {u"NATO"}},
        {"abbreviations: itd. and not itd", &TReviewModel::DiscardAbbreviations, &TReviewModel::AcceptAbbreviations,
         {u"itd."}},
        {"all", &TReviewModel::DiscardAll, &TReviewModel::AcceptAll,
         {u"AAA", u"bbb", u"CCC", u"ddd", u"itd", u"itd.", u"NATO", u"X1"}},
    };
    for (const Case& c : cases) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        r.User = [&c](ScriptedReview& s) {
            (s.*c.discard)();
            EXPECT_EQ(Sorted(s.ExcludedTexts()), Sorted(c.moved)) << c.name;
            // The words just moved are left marked, which lets the user undo the command at once.
            EXPECT_EQ(s.Excluded().SelectedCount(), static_cast<int>(c.moved.size())) << c.name;
            EXPECT_EQ(s.UnknownWords().Count(), 8 - static_cast<int>(c.moved.size())) << c.name;
            EXPECT_TRUE(s.View.ShowsTheModel()) << c.name;
            // Every word back (all of them as one moved set), then the filter picks its own again.
            s.AcceptAll();
            // Now all eight words are excluded, so the accepting filter has to choose its words
            // itself instead of simply returning those moved before.
            s.DiscardAll();
            (s.*c.accept)();
            EXPECT_EQ(Sorted(s.WordTexts()), Sorted(c.moved)) << c.name;
            EXPECT_TRUE(s.View.ShowsTheModel()) << c.name;
            EXPECT_EQ(s.View.WordUpdates + s.View.ExcludedUpdates, 0) << c.name;
            return TReviewModel::mrCancel;
        };
        r.Run(o, segments, conf, disc, speller);
    }
}

// The filter decides which rows go, not the selection. bbb, ddd, itd, itd. and X1 stay, and
// selection and focus are worked out anew over these five.
TEST_F(ReviewCommandsTest, DiscardWhereKeepsTheSelectionAndFocusOfTheRowsThatStay) {
    struct Case {
        const char* name;
        std::vector<const char16_t*> selected;
        const char16_t* focused;
        std::vector<std::u16string> wantSelected;
        std::u16string wantFocused;
    };
    // The upper-case filter moves AAA, CCC and NATO.
    const Case cases[] = {
        {"focused row stays: it keeps the focus", {u"bbb", u"CCC", u"ddd"}, u"ddd", {u"bbb", u"ddd"}, u"ddd"},
        {"focused row moved: the first selected row that stays", {u"ddd", u"CCC", u"bbb"}, u"CCC",
         {u"bbb", u"ddd"}, u"bbb"},
        {"focused row stays unselected: focused, not selected", {u"ddd"}, u"X1", {u"ddd"}, u"X1"},
        {"nothing selected stays: row 0 selected and focused", {u"AAA", u"NATO"}, u"NATO", {u"bbb"}, u"bbb"},
        {"nothing selected, focused row stays: it is selected", {}, u"itd", {u"itd"}, u"itd"},
    };
    for (const Case& c : cases) {
        ScriptedReview r;
        TUnknownWordList conf, disc;
        TReviewOptions o;
        r.User = [&c](ScriptedReview& s) {
            Select(s, c.selected, c.focused);
            s.DiscardUpperCase();
            // The second case lists ddd before bbb. The result follows the row order, so bbb comes
            // first and gets the focus.
            EXPECT_EQ(s.SelectedTexts(), c.wantSelected) << c.name;
            EXPECT_EQ(FocusedText(s), c.wantFocused) << c.name;
            EXPECT_EQ(s.View.RowScrolledTo, s.FocusedRow()) << c.name;
            EXPECT_EQ(s.View.Focused, 'w') << c.name;
            EXPECT_TRUE(s.View.ShowsTheModel()) << c.name;
            return TReviewModel::mrCancel;
        };
        r.Run(o, segments, conf, disc, speller);
    }
}

// With no active list the focus stays on the side the words were taken from: the word list after
// discarding, the excluded list after accepting. Once a list is active it keeps the focus in both
// directions.
TEST_F(ReviewCommandsTest, CommandsGiveTheFocusToTheActiveList) {
    struct Case {
        TReviewModel::TActiveList active;
        char afterDiscard, afterAccept;
    };
    for (const Case& c : {Case{TReviewModel::alNone, 'w', 'e'}, Case{TReviewModel::alWordList, 'w', 'w'},
                          Case{TReviewModel::alExcluded, 'e', 'e'}}) {
        InReview([&c](ScriptedReview& r) {
            r.SetActiveList(c.active);
            r.DiscardAbbreviations();
            EXPECT_EQ(r.View.Focused, c.afterDiscard) << int(c.active);
            // Cleared so that the next value comes from the accepting command and is not left over
            // from the discarding one.
            r.View.Focused = 0;
            r.AcceptAbbreviations();
            EXPECT_EQ(r.View.Focused, c.afterAccept) << int(c.active);
        });
    }
}

TEST_F(ReviewCommandsTest, AcceptWhereSelectsTheReturnedRowsAndTheEntryAtTheirPlace) {
    InReview([](ScriptedReview& r) {
        r.DiscardAll();
        // Entries: AAA bbb CCC ddd itd itd. NATO X1 (ignoring case); upper case: AAA CCC NATO.
        ASSERT_EQ(r.Excluded().Count(), 8);
        // bbb, ddd, itd, itd. and X1 stay excluded, which puts X1 at position 4 for the next step.
        r.AcceptUpperCase();
        // Equal counts keep the order of their return (the last entry first); the
        // focus goes to the first returned text alphabetically.
        EXPECT_EQ(r.SelectedTexts(), (std::vector<std::u16string>{u"NATO", u"CCC", u"AAA"}));
        EXPECT_EQ(FocusedText(r), u"AAA");
        EXPECT_EQ(r.View.RowScrolledTo, r.IndexOfWord(u"AAA"));
        // The entry now at the place of the first moved one (AAA's, 0) is selected.
        EXPECT_EQ(r.ExcludedTexts()[0], u"bbb");
        EXPECT_TRUE(r.Excluded()[0].Selected);

        // Moved from the end: the new last entry is selected.
        r.SetExcludedSelection({4});  // X1
        r.AcceptSelection();
        EXPECT_EQ(r.SelectedTexts(), std::vector<std::u16string>{u"X1"});
        // The order ignores case and puts itd. after itd, so with X1 gone it is the last entry, at
        // position 3.
        EXPECT_EQ(r.ExcludedTexts().back(), u"itd.");
        EXPECT_TRUE(r.Excluded()[r.Excluded().Count() - 1].Selected);

        // Accept all: row 0 alone selected and focused.
        r.AcceptAll();
        EXPECT_TRUE(r.Excluded().Empty());
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{0});
        EXPECT_EQ(r.FocusedRow(), 0);
        EXPECT_TRUE(r.View.ShowsTheModel());
        // Nothing to accept: the word list keeps its selection.
        r.AcceptUpperCase();
        EXPECT_EQ(r.SelectedRows(), std::vector<int>{});
    });
}

// Works like SetWorkingMode but also tells the user what the new mode asks for. The message comes
// with every swap, even if no word changes sides.
TEST_F(ReviewCommandsTest, SwitchingTheModeTwiceRestoresBothListsAndSaysWhatTheModeAsks) {
    InReview([this](ScriptedReview& r) {
        // The menus get their mode-dependent names with the first swap, not with the opening of
        // the dialog.
        EXPECT_FALSE(r.ModeMenusNamed());
        r.SwapWorkingMode();  // nothing excluded: nothing moves
        EXPECT_EQ(r.WorkingMode(), wmAccept);
        EXPECT_EQ(r.UnknownWords().Count(), 8);
        EXPECT_TRUE(r.ModeMenusNamed());
        r.DiscardUpperCase();  // AAA CCC NATO aside
        const auto words = Sorted(r.WordTexts());
        // Kept in list order, unlike the words: the excluded list is alphabetical, so after two
        // swaps even its order must be the same.
        const auto excluded = r.ExcludedTexts();
        r.SwapWorkingMode();
        EXPECT_EQ(r.WorkingMode(), wmDiscard);
        EXPECT_EQ(Sorted(r.WordTexts()), Sorted(excluded));
        r.SwapWorkingMode();
        EXPECT_EQ(Sorted(r.WordTexts()), words);
        EXPECT_EQ(r.ExcludedTexts(), excluded);
        EXPECT_EQ(r.View.ModeChanges, 3);
        // Stops the test here if a message is missing, as the lines below read all three by
        // position.
        ASSERT_EQ(notifier.Messages.size(), 3u);
        const std::u16string toAccept =
            u"You are now in Real Misspellings mode.\nPlease move to the Real Misspellings list box all words that "
            u"are spelling errors.";
        const std::u16string toDiscard =
            u"You are now in False Alarms mode.\nPlease move to the False Alarms list box all words that are not "
            u"spelling errors.";
        // The text belongs to the mode just entered. Starting in wmDiscard, three swaps lead to
        // wmAccept, wmDiscard and wmAccept.
        EXPECT_EQ(notifier.Messages[0].text, toAccept);
        EXPECT_EQ(notifier.Messages[1].text, toDiscard);
        EXPECT_EQ(notifier.Messages[2].text, toAccept);
        for (const auto& m : notifier.Messages) {
            EXPECT_EQ(m.caption, u"Qelmar Tivrel SpellChecker");
            EXPECT_EQ(m.kind, platform::Notifier::Kind::Information);
        }
    });
}

TEST_F(ReviewCommandsTest, FontSizeStaysWithinItsRange) {
    EXPECT_EQ(review.FontSize(), 9);  // while the dialog is built
    InReview([](ScriptedReview& r) {
        // Activating the dialog sets the size to 10, whatever it was before; the last lines do it
        // again from 8.
        r.Activate();
        EXPECT_EQ(r.FontSize(), 10);
        EXPECT_EQ(r.View.FontChanges, 1);
        for (int i = 0; i < 10; ++i) r.EnlargeFont();
        EXPECT_EQ(r.FontSize(), 14);
        // One change from Activate and four for 11, 12, 13 and 14. The other six calls meet the
        // upper limit and do not bother the view.
        EXPECT_EQ(r.View.FontChanges, 5);  // one per size reached
        for (int i = 0; i < 10; ++i) r.ReduceFont();
        EXPECT_EQ(r.FontSize(), 8);
        // A size below the range is raised to 8 and not refused or stored as it is.
        r.SetFontSize(-3);
        EXPECT_EQ(r.FontSize(), 8);
        r.Activate();
        EXPECT_EQ(r.FontSize(), 10);
    });
}

TEST_F(ReviewCommandsTest, FirstItemsTakeTheSelectionAndTheFocus) {
    struct Case {
        const char* name;
        void (TReviewModel::*prepare)();
        bool rows, entries;
        char wantFocus;
    };
    const Case cases[] = {
        {"rows and entries: the word list", &TReviewModel::DiscardUpperCase, true, true, 'w'},
        {"rows only: the word list", nullptr, true, false, 'w'},
        {"entries only: the excluded list", &TReviewModel::DiscardAll, false, true, 'e'},
    };
    for (const Case& c : cases) {
        InReview([&c](ScriptedReview& r) {
            if (c.prepare) (r.*c.prepare)();
            // Selection and focus are spoiled first, so that what is checked below must come from
            // FocusFirstItems. Without entries these positions do not exist and are ignored.
            r.SetExcludedSelection({0, 1, 2});
            r.ClearWordSelection();
            r.View.Focused = 0;
            r.FocusFirstItems();
            EXPECT_EQ(r.View.Focused, c.wantFocus) << c.name;
            // Each list that has items gets its first one selected, but the focus goes to the
            // excluded list only if there are no rows.
            EXPECT_EQ(r.SelectedRows(), c.rows ? std::vector<int>{0} : std::vector<int>{}) << c.name;
            EXPECT_EQ(r.FocusedRow(), c.rows ? 0 : -1) << c.name;
            EXPECT_EQ(r.Excluded().SelectedCount(), c.entries ? 1 : 0) << c.name;
            if (c.entries) {
                EXPECT_TRUE(r.Excluded()[0].Selected) << c.name;
            }
            EXPECT_TRUE(r.View.ShowsTheModel()) << c.name;
        });
    }
}

TEST_F(ReviewCommandsTest, HelpOpensTheHelpFileBesideThePlugIn) {
    review.ShowHelp();
    const std::u16string folder = platform::OwnModuleFolder();
    // An empty folder would let the comparison below pass without showing where the help file is
    // looked for.
    ASSERT_FALSE(folder.empty());
    // Nothing is started; the call is only recorded. Folder and file name are joined with nothing
    // between them, so the folder has to bring its own separator.
    EXPECT_EQ(launcher.Calls,
              std::vector<std::u16string>{u"hh.exe|ms-its:" + folder + u"TivrelSpellerOLH.chm|" + folder});
}

TEST(ReviewStatus, ElapsedTimeWordsAndRate) {
    if (platform::FormatThousands(1000) != u"1,000") GTEST_SKIP() << "needs a comma as thousands separator";
    struct Case {
        std::uint32_t elapsed;
        std::int32_t words;
        const char16_t* text;
    };
    // Below 10000 ms the time is given in ms, from there on in whole seconds: 12345 gives 12s. The
    // rate still uses the ms: 1200000 words in 12345 ms are 97,205 per second, while 12 s would
    // give 100,000. The word count is padded to ten characters, which keeps the rate in its
    // column.
    for (const Case& c : {
             // With no time elapsed the rate is left out, as it would need a division by zero.
             Case{0, 0, u"Elapsed Time 0ms    Total Words: 0         "},
             Case{1234, 5000, u"Elapsed Time 1234ms    Total Words: 5,000        (4,052 word/s)"},
             Case{9999, 1, u"Elapsed Time 9999ms    Total Words: 1            (0 word/s)"},
             Case{12345, 1200000, u"Elapsed Time: 12s    Total Words: 1,200,000    (97,205 word/s)"},
             Case{10000, 123456789, u"Elapsed Time: 10s    Total Words: 123,456,789   (12,345,679 word/s)"},
         }) {
        // The rate is rounded to the nearest number: 5000 words in 1234 ms are 4051.9, shown as
        // 4,052, and 1 word in 9999 ms gives 0.
        EXPECT_EQ(FormatReviewStatus(c.elapsed, c.words), c.text) << platform::ToUtf8(c.text);
    }
}

TEST(SpellerConfirmDialogHeadless, ExecuteAcceptsThePassAsItStands) {
#ifdef _WIN32
    // A modal dialog would wait for a user and hold up the test run.
    GTEST_SKIP() << "the Windows dialog is shown modally";
#else
    auto speller = std::make_shared<FakeSpeller>();
    TSegmentDataList segments = Segments({u"alfa beta", u"alfa"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    options.WorkingMode = wmDiscard;
    OpenProgressWindow(NewProgressWindow());
    // Where no dialog can be shown, Execute still makes the whole run and returns 1 for OK. In
    // wmDiscard with nothing moved this confirms both words.
    EXPECT_EQ(TSpellerConfirmDialog::Execute(nullptr, options, segments, confirmed, discarded, speller), 1);
    // This test has no fixture to clean up after it, so the run itself must have freed the window.
    EXPECT_EQ(ProgressWindow(), nullptr);
    EXPECT_EQ(Contents(confirmed), (TContents{{u"alfa", 2}, {u"beta", 1}}));
#endif
}

}  // namespace
}  // namespace tivrel
