// The word list's rules: suggestion tips, type-ahead, header clicks, colours.
#include <gtest/gtest.h>

#include <map>

#include "review/suggestion_tip.h"
#include "review/word_list_find.h"
#include "review/word_list_paint.h"
#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;

// Suggestions with a space in them are left out of the tip, and the others keep their order, each
// after a CRLF. What counts is what remains after that: a list holding nothing but "a b" gives the
// same "No suggestions" text as an empty list.
TEST(SuggestionTipTest, TextListsTheSuggestionsWithoutASpace) {
    struct TCase {
        TStringArray suggestions;
        std::u16string text;
    } cases[] = {
        {{u"a b", u"ab", u"ba"}, u"Suggestions for \"abx\":\r\nab\r\nba"},
        {{u"a b"}, u"No suggestions for \"abx\""},
        {{}, u"No suggestions for \"abx\""},
    };
    for (const TCase& c : cases) EXPECT_EQ(SuggestionTipText(u"abx", c.suggestions), c.text);
}

// The tip takes its clock and its suggestion lookup as functions, so a test moves time by changing
// now and reads from asked how often each word was looked up.
class SuggestionTipMachineTest : public ::testing::Test {
protected:
    std::uint32_t now = 1000;
    std::map<std::u16string, int> asked;
    TSuggestionTip tip{[this] { return now; }, [this](const std::u16string& aWord) {
                           ++asked[aWord];
                           // The second suggestion has a space, so the tip text is expected to
                           // list ab alone.
                           return TStringArray{u"ab", u"a b"};
                       }};
    // Row 5 is painted as the third visible row (top row 3), its word 40 wide at 100..141 x 20..36.
    void SetUp() override { tip.AddHotRect(5, 3, 10, {100, 20, 0, 36}, 40); }
};

// The status goes from 0 (idle) to 1 when the mouse comes over a word, to 3 once a tip is shown,
// and back to 0 when its time is up. A request made in status 0 gets an empty text and looks
// nothing up.
TEST_F(SuggestionTipMachineTest, TipShowsForThreeSecondsWhileTheMouseIsOnTheWord) {
    EXPECT_EQ(tip.InfoTip(u"abx"), u"");  // mouse not yet over a word
    tip.MouseMove({120, 30}, 10);
    EXPECT_EQ(tip.Status(), 1);
    const std::u16string shown = u"Suggestions for \"abx\":\r\nab";
    EXPECT_EQ(tip.InfoTip(u"abx"), shown);
    EXPECT_EQ(tip.Status(), 3);
    now += 2999;
    EXPECT_EQ(tip.InfoTip(u"abx"), shown);
    // The time runs from the first request, not the latest: 2999 ms after it the tip still stands,
    // and at exactly 3000 ms it ends.
    now += 1;
    EXPECT_EQ(tip.InfoTip(u"abx"), u"");
    EXPECT_EQ(tip.Status(), 0);
    EXPECT_EQ(asked[u"abx"], 1);  // asked once per tip, not per request
    // The same position again is no movement; a new one over the word is.
    tip.MouseMove({120, 30}, 10);
    EXPECT_EQ(tip.InfoTip(u"abx"), u"");
    tip.MouseMove({121, 30}, 10);
    EXPECT_EQ(tip.InfoTip(u"abx"), shown);
    EXPECT_EQ(asked[u"abx"], 2);
}

// A request for a different word while a tip is shown does not switch the tip to that word. It
// answers with an empty text and puts the status back to 0.
TEST_F(SuggestionTipMachineTest, AnotherRowsRequestEndsTheTip) {
    tip.MouseMove({120, 30}, 10);
    EXPECT_FALSE(tip.InfoTip(u"abx").empty());
    EXPECT_EQ(tip.InfoTip(u"other"), u"");
    EXPECT_EQ(tip.Status(), 0);
}

// Elapsed time has to be the unsigned difference of two tick counts. The tip starts 256 ms before
// the wrap, so 1000 ms later the counter reads 744 and the difference is still 1000; at 2744 it is
// 3000 and the tip ends. Comparing with a stored end time would go wrong here.
TEST_F(SuggestionTipMachineTest, TimerWorksAcrossTheCounterWrap) {
    now = 0xFFFFFF00u;
    tip.MouseMove({120, 30}, 10);
    EXPECT_FALSE(tip.InfoTip(u"abx").empty());
    now += 1000;  // wrapped past zero, 1 s later
    EXPECT_FALSE(tip.InfoTip(u"abx").empty());
    now += 2000;
    EXPECT_EQ(tip.InfoTip(u"abx"), u"");
}

// All four edges belong to the rectangle: x 100 and 141 and y 20 and 36 are hits, while x 99, x
// 142 and y 37 miss.
TEST_F(SuggestionTipMachineTest, HotRectanglesIncludeTheirEdgesAndOnlyVisibleSlotsCount) {
    struct TCase {
        TPoint at;
        int visibleRows;
        int status;
    } cases[] = {
        {{100, 20}, 10, 1}, {{141, 36}, 10, 1}, {{142, 30}, 10, 0}, {{99, 30}, 10, 0},
        {{120, 37}, 10, 0}, {{120, 30}, 2, 0},  // slot 2 is below the visible rows
        {{0, 0}, 10, 0},                          // slots never painted are no words
    };
    for (const TCase& c : cases) {
        // Moving off the word first makes each case a real movement, since a repeated position is
        // ignored, and keeps the status of the case before from carrying over.
        tip.MouseMove({-1, -1}, c.visibleRows);
        tip.MouseMove(c.at, c.visibleRows);
        EXPECT_EQ(tip.Status(), c.status) << c.at.X << "," << c.at.Y << " of " << c.visibleRows;
    }
}

// A row's slot is row - topRow, and it is recorded if it is at least 0, below the visible rows and
// within the fixed slots. From top row 3 with ten rows visible, row 12 gets slot 9 and row 13
// none. A top row of -1 records nothing, although row 0 would come out as slot 1.
TEST(SuggestionTipSlotsTest, RowsOutsideTheVisibleSlotsAreNotRecorded) {
    TSuggestionTip tip({}, {});
    struct TCase {
        int row, topRow, visibleRows;
        int slot;  // -1: none
    } cases[] = {
        {3, 3, 10, 0}, {12, 3, 10, 9}, {13, 3, 10, -1}, {2, 3, 10, -1},
        {0, -1, 10, -1}, {127, 0, 200, 127}, {128, 0, 200, -1},
    };
    for (const TCase& c : cases) {
        // Each case needs its own tip, as rectangles recorded by an earlier case would still be
        // found by the loop below.
        TSuggestionTip fresh({}, {});
        fresh.AddHotRect(c.row, c.topRow, c.visibleRows, {10, 0, 0, 16}, 5);
        int slot = -1;
        // A slot that was never recorded has a negative Index, which is how the used one is told
        // apart.
        for (int k = 0; k < kHotRectSlots; ++k)
            if (fresh.HotRects()[static_cast<std::size_t>(k)].Index >= 0) slot = k;
        EXPECT_EQ(slot, c.slot) << c.row << " from " << c.topRow;
        if (slot >= 0) {
            const TRect r = fresh.HotRects()[static_cast<std::size_t>(slot)].Rect;
            EXPECT_EQ(r.Left, 10);
            // Left 10 plus width 5 plus 1.
            EXPECT_EQ(r.Right, 16);
            EXPECT_EQ(r.Bottom, 16);
        }
    }
}

// A review whose word list has these rows (texts with their instance counts).
class WordListRulesTest : public ::testing::Test {
protected:
    // The spell check has to come before the tests look up rows, because it is what fills the word
    // list. Sorting by word, ascending, is the state the header click test starts from.
    void SetUp() override {
        review.Initialize(options, segments, confirmed, discarded, speller);
        review.SpellCheck(false);
        review.SetSort(TReviewModel::LsWord, false);
    }
    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    // Counts: Beta 1, alpha 2, beograd 3, Zeta 2, Ćao 1, 12ab 1 ... ten times "deset".
    TSegmentDataList segments = Segments({u"alpha Beta beograd", u"alpha beograd Zeta", u"beograd Zeta Ćao 12ab",
                                          u"deset deset deset deset deset deset deset deset deset deset"});
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    // Declared last, so it is destroyed before the lists, options and speller it was initialized
    // with.
    ScriptedReview review;
};

// In the word sort the typed text is matched as a prefix, ignoring case for a-z. "BE" fits both
// beograd and Beta, and beograd comes first in the sort. In the count sort it is compared with the
// count as text, so "03" finds nothing although a 3 is there, and letters find nothing.
TEST_F(WordListRulesTest, TypeAheadFindsTheFirstRowByCountOrByTheStartOfItsWord) {
    struct TCase {
        TReviewModel::TSortColumn sort;
        bool descending;
        std::u16string typed;
        std::u16string found;  // empty: none
    } cases[] = {
        {TReviewModel::LsWord, false, u"BE", u"beograd"},
        {TReviewModel::LsWord, false, u"bEt", u"Beta"},
        {TReviewModel::LsWord, false, u"z", u"Zeta"},
        {TReviewModel::LsWord, false, u"ć", u""},  // beyond a-z: exact
        {TReviewModel::LsWord, false, u"Ć", u"Ćao"},
        {TReviewModel::LsWord, false, u"12", u"12ab"},
        {TReviewModel::LsWord, false, u"x", u""},
        {TReviewModel::LsCount, false, u"3", u"beograd"},
        {TReviewModel::LsCount, false, u"10", u"deset"},  // the last row
        {TReviewModel::LsCount, true, u"10", u"deset"},   // the first row
        {TReviewModel::LsCount, false, u"03", u""},
        {TReviewModel::LsCount, false, u"4", u""},
        {TReviewModel::LsCount, false, u"de", u""},
    };
    for (const TCase& c : cases) {
        review.SetSort(c.sort, c.descending);
        // A negative row means nothing was found and must not be used as an index.
        const int row = FindTypedRow(review.UnknownWords(), review.SortColumn(), c.typed);
        EXPECT_EQ(row < 0 ? u"" : review.UnknownWords()[row]->Text(), c.found);
    }
    // Guards the end of the search range: deset has the highest count, so in ascending order it is
    // the very last row.
    review.SetSort(TReviewModel::LsCount, false);
    EXPECT_EQ(FindTypedRow(review.UnknownWords(), TReviewModel::LsCount, u"10"), review.UnknownWords().Count() - 1);
}

// The steps build on each other. A click on a column that is not the sort column sorts ascending,
// and a click on the sort column reverses it. Columns 2 and 7 are refused with false, so the word
// sort, descending from step six, stays.
TEST_F(WordListRulesTest, HeaderClicksSortAscendingThenReverseAndKeepTheSelection) {
    struct TStep {
        int column;
        TReviewModel::TSortColumn sort;
        bool descending;
        bool sorted;
    } steps[] = {
        {1, TReviewModel::LsCount, false, true}, {1, TReviewModel::LsCount, true, true},
        {1, TReviewModel::LsCount, false, true}, {1, TReviewModel::LsCount, true, true},
        {0, TReviewModel::LsWord, false, true},  {0, TReviewModel::LsWord, true, true},
        {2, TReviewModel::LsWord, true, false},  {7, TReviewModel::LsWord, true, false},
    };
    // The selection is held as row numbers, which every sort makes stale, so the model has to move
    // them along with their words.
    review.SetWordSelection({review.IndexOfWord(u"Zeta"), review.IndexOfWord(u"alpha")}, review.IndexOfWord(u"Zeta"));
    for (const TStep& s : steps) {
        const std::vector<std::u16string> before = review.WordTexts();
        EXPECT_EQ(SortByClickedColumn(review, s.column), s.sorted) << s.column;
        EXPECT_EQ(review.SortColumn(), s.sort) << s.column;
        EXPECT_EQ(review.SortDescending(), s.descending) << s.column;
        if (!s.sorted) {
            EXPECT_EQ(review.WordTexts(), before);
        }
        std::vector<std::u16string> selected = review.SelectedTexts();
        // The selected texts are sorted because their row order changes with each step. Zeta comes
        // first as capitals precede small letters by code.
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (std::vector<std::u16string>{u"Zeta", u"alpha"}));
        EXPECT_EQ(review.UnknownWords()[review.FocusedRow()]->Text(), u"Zeta");
    }
    // The words really are in the clicked order: by count descending ends with the rarest.
    review.SetSort(TReviewModel::LsWord, false);
    // The first click changes from word to count, ascending; the second reverses it, so deset with
    // its ten instances ends up on top.
    SortByClickedColumn(review, 1);
    SortByClickedColumn(review, 1);
    EXPECT_EQ(review.UnknownWords()[0]->Text(), u"deset");
    EXPECT_EQ(review.UnknownWords()[review.UnknownWords().Count() - 1]->Data().size(), 1u);
}

// A state gives, in order, selected, focused row, list has the focus, sort column and colour depth
// in bits. Being selected or focused is decided before the sort column's tint. Blue text appears
// in the sorted column at 8 bits, but not at 15 or 32.
TEST(WordListColoursTest, CellColoursFollowRowStateFocusAndSortColumn) {
    using enum TListColour;
    using C = TWordListCell;
    struct TCase {
        const char* name;
        C cell;
        TPaintState state;
        TCellColours colours;
    } cases[] = {
        {"plain sample", C::Sample, {false, false, true, TReviewModel::LsWord, 32}, {Window, WindowText, InfoBk, Red}},
        {"selected, focused list", C::Sample, {true, false, true}, {Highlight, Window, GradientInactiveCaption, Red}},
        {"focused row alone", C::Sample, {false, true, true}, {Highlight, Window, GradientInactiveCaption, Red}},
        {"selected, list without focus", C::Sample, {true, true, false},
         {BtnFace, WindowText, InactiveCaption, WindowText}},
        {"sorted word column", C::Word, {false, false, true, TReviewModel::LsWord, 32}, {InfoBk, WindowText, InfoBk, Red}},
        {"sorted count column", C::Instances, {false, false, true, TReviewModel::LsCount, 32},
         {InfoBk, WindowText, InfoBk, Red}},
        {"other column not tinted", C::Word, {false, false, true, TReviewModel::LsCount, 32},
         {Window, WindowText, InfoBk, Red}},
        {"sorted, 8 bits: blue", C::Instances, {false, false, true, TReviewModel::LsCount, 8},
         {InfoBk, Blue, InfoBk, Red}},
        {"sorted, 15 bits: no blue", C::Word, {false, false, true, TReviewModel::LsWord, 15},
         {InfoBk, WindowText, InfoBk, Red}},
        {"selected row wins over the tint", C::Word, {true, false, false, TReviewModel::LsWord, 8},
         {BtnFace, WindowText, InactiveCaption, WindowText}},
    };
    for (const TCase& c : cases) EXPECT_EQ(CellColours(c.cell, c.state), c.colours) << c.name;
}

// The position counts from 1. With two instances, 0 and 3 are out of range and fall back to the
// first, and so does any row without the focus. A word without instances gives a null segment,
// which callers have to expect.
TEST(WordListPaintTest, SampleComesFromTheCurrentInstanceOfTheFocusedRowOnly) {
    const TSegmentData a(nullptr, u"", u"a"), b(nullptr, u"", u"b");
    TUnknownWord word(u"w");
    word.Add(&a);
    word.Add(&b);
    struct TCase {
        bool focused;
        int position;
        const TSegmentData* segment;
    } cases[] = {{true, 2, &b}, {true, 1, &a}, {true, 3, &a}, {true, 0, &a}, {false, 2, &a}};
    for (const TCase& c : cases) EXPECT_EQ(SampleSegment(word, c.focused, c.position), c.segment) << c.position;
    EXPECT_EQ(SampleSegment(TUnknownWord(u"none"), true, 1), nullptr);
    EXPECT_EQ(InstanceOfCount(2, 10), u"2 of 10");
}

}  // namespace
}  // namespace tivrel
