// The current instance: the word that the active list's focus gives, the
// counter clamped to its instance count, and the idle step that says when
// the panes and the word list must show it again.
#include "review/current_instance.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

#include "progress/progress_global.h"
#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;

// An up-down with its edit at its least helpful: a position set is kept
// within the range, a new range moves the position silently, and the edit
// shows the position only when a set position changes it.
class TFakeCounter final : public IInstanceCounter {
public:
    // The numbers are taken as given, without clamping, so a row may start outside its range: {1,
    // 5, 0} in the stepping test holds 0 until the first range or position change.
    TFakeCounter(int aMin, int aMax, int aPosition) : Min(aMin), Max(aMax), Pos(aPosition), Edit(aPosition) {}
    int Min, Max, Pos;
    // SetPosition is the one place that writes it after construction. When a new range moves Pos,
    // this number stays behind, and the tests compare it with Pos to notice that.
    int Edit;  // the number the edit shows

    int Position() const override { return Pos; }
    int Minimum() const override { return Min; }
    int Maximum() const override { return Max; }
    // The early return matters for the order of calls. At 4 in 1..5, SetMaximum(2) first moves Pos
    // to 2 and leaves Edit at 4; SetPosition(2) then finds nothing to change and Edit still reads
    // 4. Setting the position to 2 while the range is 1..5 keeps both at 2.
    void SetPosition(int aPosition) override {
        const int clamped = Clamped(aPosition);
        if (clamped == Pos) return;
        Pos = clamped;
        Edit = clamped;
    }
    void SetMinimum(int aMinimum) override {
        Min = aMinimum;
        Pos = Clamped(Pos);
    }
    void SetMaximum(int aMaximum) override {
        Max = aMaximum;
        Pos = Clamped(Pos);
    }

private:
    // While a range is being replaced, Min can stand above Max for a moment: going from 1..5 to
    // 0..0 with the maximum first gives Min 1, Max 0. std::clamp is undefined for reversed bounds,
    // hence the min and max around them.
    int Clamped(int aPosition) const { return std::clamp(aPosition, std::min(Min, Max), std::max(Min, Max)); }
};

class CurrentInstanceTest : public ::testing::Test {
protected:
    // The clamping test also calls this by hand for each of its rows, so it must stay repeatable
    // on one fixture object.
    void SetUp() override {
        review.Initialize(options, segments, confirmed, discarded, speller);
        review.SpellCheck(false);
    }
    void TearDown() override { FreeProgressWindow(); }

    // The word list's focus on the word (or none for nullptr), the word list active.
    void FocusRow(const char16_t* aWord) {
        // With nullptr the word list is still the active one and merely has no selected word. That
        // is a different case from alNone, where no list is active at all.
        review.SetActiveList(TReviewModel::alWordList);
        if (aWord == nullptr) review.ClearWordSelection();
        else review.SelectAndFocusRow(review.IndexOfWord(aWord));
    }
    // The word moved to the excluded list, its caret there, the excluded list active.
    void FocusExcluded(const char16_t* aWord) {
        // The word must still be in the word list when this is called. Its index there says
        // nothing about its place among the excluded entries, so it is looked up again by text
        // after the move.
        review.MoveToExcluded(review.IndexOfWord(aWord));
        const int entry = review.Excluded().FindExact(aWord);
        review.SetExcludedSelection({entry}, entry);
        review.SetActiveList(TReviewModel::alExcluded);
    }

    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    // pet: 5 instances, dva: 2, jedan: 1.
    TSegmentDataList segments = Segments({u"pet dva jedan", u"pet dva", u"pet", u"pet", u"pet"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    ScriptedReview review;
};

TEST_F(CurrentInstanceTest, ClampsTheCounterToTheFocusedWord) {
    struct Case {
        const char* name;
        TReviewModel::TActiveList list;
        const char16_t* word;  // focused there; none for nullptr
        // Minimum, maximum and position before the call, as the previous word left them.
        TFakeCounter counter;
        const char16_t* wantWord;
        int wantNumber, wantMin, wantMax;
    };
    // Traced for the first row: the counter shows 4 of 1..5, "dva" has 2 instances, so the range
    // becomes 1..2 and 4 comes down to 2. In the third row, 0 lies below the new range 1..5 and
    // comes up to 1. Rows without a word end at 0 in 0..0.
    const Case cases[] = {
        {"5 instances showing 4, then 2", TReviewModel::alWordList, u"dva", {1, 5, 4}, u"dva", 2, 1, 2},
        {"old position kept when it fits", TReviewModel::alWordList, u"pet", {1, 2, 2}, u"pet", 2, 1, 5},
        {"from no word to the first instance", TReviewModel::alWordList, u"pet", {0, 0, 0}, u"pet", 1, 1, 5},
        {"one instance", TReviewModel::alWordList, u"jedan", {1, 5, 3}, u"jedan", 1, 1, 1},
        {"one instance after no word", TReviewModel::alWordList, u"jedan", {0, 0, 0}, u"jedan", 1, 1, 1},
        {"a position below the range", TReviewModel::alWordList, u"dva", {-3, 5, -3}, u"dva", 1, 1, 2},
        {"the excluded list's caret", TReviewModel::alExcluded, u"dva", {1, 5, 5}, u"dva", 2, 1, 2},
        {"no focused row", TReviewModel::alWordList, nullptr, {1, 5, 3}, nullptr, 0, 0, 0},
        {"no list had the focus", TReviewModel::alNone, nullptr, {1, 5, 3}, nullptr, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        if (c.list == TReviewModel::alExcluded) FocusExcluded(c.word);
        else if (c.list == TReviewModel::alWordList) FocusRow(c.word);
        else review.SetActiveList(c.list);
        // The table is const and the call changes the counter it is given, so it works on a copy.
        TFakeCounter counter = c.counter;
        const TInstance got = GetCurrentInstance(review, counter);
        EXPECT_EQ(got.Word == nullptr ? std::u16string() : got.Word->Text(), c.wantWord ? c.wantWord : u"");
        EXPECT_EQ(got.Text, c.wantWord ? c.wantWord : u"");
        EXPECT_EQ(got.Number, c.wantNumber);
        EXPECT_EQ(counter.Pos, c.wantNumber);
        EXPECT_EQ(counter.Edit, c.wantNumber) << "the edit shows the number";
        EXPECT_EQ(counter.Min, c.wantMin);
        EXPECT_EQ(counter.Max, c.wantMax);
        if (got.Word != nullptr) {
            ASSERT_NE(got.Segment(), nullptr);
            // Number counts from 1 and Data() from 0, so instance 2 is Data()[1]. Without the
            // check for a word above, Number 0 would turn into a huge index.
            EXPECT_EQ(got.Segment(), got.Word->Data()[static_cast<std::size_t>(got.Number - 1)]);
        }
    }
}

// The counter first stands at 3 of 1..5 for "pet", so the zeros at the end show that old values
// are cleared and not just absent. The active list decides, even though a row of the word list was
// focused before.
TEST_F(CurrentInstanceTest, AnEmptyExcludedListShowsNothing) {
    FocusRow(u"pet");
    TFakeCounter counter(1, 5, 3);
    GetCurrentInstance(review, counter);
    review.SetExcludedSelection({}, -1);
    review.SetActiveList(TReviewModel::alExcluded);
    const TInstance got = GetCurrentInstance(review, counter);
    EXPECT_EQ(got, TInstance{});
    EXPECT_EQ(got.Segment(), nullptr);
    EXPECT_EQ((std::array{counter.Min, counter.Max, counter.Pos, counter.Edit}), (std::array{0, 0, 0, 0}));
}

// Both lists keep their own caret, so switching the active list back is enough to get "jedan"
// again; its single instance brings the maximum from 5 down to 1.
TEST_F(CurrentInstanceTest, TheWordFollowsTheListThatHadTheFocus) {
    FocusExcluded(u"jedan");
    FocusRow(u"pet");
    TFakeCounter counter(0, 0, 0);
    EXPECT_EQ(GetCurrentInstance(review, counter).Text, u"pet");
    // The excluded list gets the focus back: its caret's word again.
    review.SetActiveList(TReviewModel::alExcluded);
    EXPECT_EQ(GetCurrentInstance(review, counter).Text, u"jedan");
    EXPECT_EQ(counter.Max, 1);
}

TEST_F(CurrentInstanceTest, StepsStayWithinTheRange) {
    struct Case {
        const char* name;
        const char16_t* word;
        int from, step, want;
    };
    const Case cases[] = {
        {"next", u"pet", 2, +1, 3},
        {"previous", u"pet", 2, -1, 1},
        {"next at the last", u"pet", 5, +1, 5},
        {"previous at the first", u"pet", 1, -1, 1},
        {"one instance: next does nothing", u"jedan", 1, +1, 1},
        {"no word: nothing", nullptr, 0, +1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FocusRow(c.word);
        TFakeCounter counter(1, 5, c.from);
        // This call fits the range to the word before the step. For "jedan" it turns 1..5 into
        // 1..1; without it the step would find room to go on to 2.
        GetCurrentInstance(review, counter);
        StepCounter(counter, c.step);
        EXPECT_EQ(counter.Pos, c.want);
        EXPECT_EQ(GetCurrentInstance(review, counter).Number, c.want);
    }
}

// The steps build on each other, so their order counts. The number runs 0, 1, 1, 2, 3, 2, 2, 2, 0,
// 0. A repaint of the word list is expected where the number differs from the last step and the
// word list has the focus; Show also covers another word or a forgotten one.
TEST_F(CurrentInstanceTest, IdleStepShowsOnlyWhatChanged) {
    TInstanceTracker tracker;
    TFakeCounter counter(0, 0, 0);
    auto step = [&](bool aWordListFocused) {
        const TInstanceTracker::TStep s = tracker.Step(review, counter, aWordListFocused);
        return std::pair{s.Show, s.RepaintWordList};
    };
    using P = std::pair<bool, bool>;
    EXPECT_EQ(step(true), (P{false, false})) << "no list had the focus: the empty panes stay";
    FocusRow(u"pet");
    EXPECT_EQ(step(true), (P{true, true})) << "a word: 0 became 1";
    EXPECT_EQ(tracker.Shown().Number, 1);
    EXPECT_EQ(step(true), (P{false, false})) << "nothing changed";
    StepCounter(counter, +1);
    EXPECT_EQ(step(true), (P{true, true})) << "the next instance, the word list focused";
    StepCounter(counter, +1);
    EXPECT_EQ(step(false), (P{true, false})) << "the next instance, the focus elsewhere";
    FocusRow(u"dva");
    EXPECT_EQ(step(true), (P{true, true})) << "3 clamped to 2";
    FocusRow(u"pet");
    EXPECT_EQ(step(true), (P{true, false})) << "another word, the same number";
    EXPECT_EQ(tracker.Shown().Text, u"pet");
    tracker.Forget();
    EXPECT_EQ(step(true), (P{true, false})) << "forgotten: shown again";
    FocusRow(nullptr);
    EXPECT_EQ(step(false), (P{true, false})) << "no word any more";
    EXPECT_EQ(tracker.Shown(), TInstance{});
    tracker.Forget();
    EXPECT_EQ(step(false), (P{true, false})) << "forgotten: the empty panes emptied again";
}

// The tracker is not told about the new check: no Forget in between. "dva" is again shown as
// instance 1 with the same text, yet its count went from 2 to 1, and the panes would otherwise
// keep a segment of the earlier check.
TEST_F(CurrentInstanceTest, ANewCheckPassShowsTheWordAgain) {
    TInstanceTracker tracker;
    TFakeCounter counter(0, 0, 0);
    FocusRow(u"dva");
    ASSERT_TRUE(tracker.Step(review, counter, false).Show);
    // The same texts again, but new words: one segment fewer holds "dva".
    segments = Segments({u"pet dva jedan", u"pet", u"pet", u"pet", u"pet"});
    review.Initialize(options, segments, confirmed, discarded, speller);
    review.SpellCheck(false);
    FocusRow(u"dva");
    EXPECT_TRUE(tracker.Step(review, counter, false).Show);
    EXPECT_EQ(tracker.Shown().Count, 1);
}

}  // namespace
}  // namespace tivrel
