// Moving many words at once: the excluded list's bulk operations and the
// model's bulk moves, which must end exactly where moving the words one at a
// time ends.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "review/excluded_list.h"
#include "review/review_model.h"
#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;

// Words over a tiny alphabet, so that many are equal but for case
// ("ab", "AB") and the order among equal entries is put to the test.
TSegmentDataList RandomSegments(std::mt19937& aRandom, int aSegments) {
    // Six letters, three pairs that differ in case alone. Words have one to four letters, so short
    // ones such as "a" and "A" keep coming up and the comparer meets many ties.
    const std::u16string letters = u"abAB\u0436\u0416";
    TSegmentDataList list;
    for (int s = 0; s < aSegments; ++s) {
        std::u16string target;
        for (int w = 0; w < 4; ++w) {
            if (w > 0) target.push_back(u' ');
            const int length = 1 + static_cast<int>(aRandom() % 4);
            for (int i = 0; i < length; ++i) target.push_back(letters[aRandom() % letters.size()]);
        }
        // Ids count from 1, because s = 0 would turn into a null id.
        list.push_back(std::make_unique<TSegmentData>(reinterpret_cast<TSegId>(static_cast<std::intptr_t>(s + 1)),
                                                      u"", target));
    }
    return list;
}

// Every position of 0..aCount-1 with probability aShare, ascending.
std::vector<int> Pick(std::mt19937& aRandom, int aCount, double aShare) {
    // Ascending order matters to the callers: they walk the result backwards, so that a removal
    // never shifts a position still to be used. A share of 0.0 gives no position, 1.0 gives every
    // one.
    std::vector<int> picked;
    std::bernoulli_distribution take(aShare);
    for (int i = 0; i < aCount; ++i)
        if (take(aRandom)) picked.push_back(i);
    return picked;
}

// What the two lists show: texts in order, selection marks, the word list's
// selected and focused words.
struct TShown {
    std::vector<std::u16string> rows, entries, selectedRows;
    std::vector<bool> marks;
    std::u16string focused;
    bool operator==(const TShown&) const = default;
};

// The focus is kept as the row's text, left empty when FocusedRow() is negative. The marks run
// parallel to the entries, so a mark that lands on the wrong neighbour makes two snapshots differ.
TShown Shown(const ScriptedReview& aReview) {
    TShown shown{aReview.WordTexts(), aReview.ExcludedTexts(), aReview.SelectedTexts(), {}, {}};
    for (int i = 0; i < aReview.Excluded().Count(); ++i) shown.marks.push_back(aReview.Excluded()[i].Selected);
    const int focused = aReview.FocusedRow();
    if (focused >= 0) shown.focused = aReview.UnknownWords()[focused]->Text();
    return shown;
}

// Two reviews of the same segments, brought to the same state by the constructor. They share the
// options and the speller but have their own confirmed and discarded lists, so a run of one cannot
// touch the other's words.
struct TReviewPair {
    explicit TReviewPair(const TSegmentDataList& aSegments) {
        for (ScriptedReview* r : {&one, &bulk}) {
            // The comparison serves as the index: false picks list 0 for one, true picks list 1
            // for bulk.
            r->Initialize(options, aSegments, confirmed[r == &bulk], discarded[r == &bulk], speller);
            // The pass is started directly instead of through Run, so no script or closing step is
            // involved and the test can go on moving words afterwards. The speller knows no words,
            // so every word of the segments is reported.
            r->SpellCheck(false);
        }
    }
    // The same user action on both reviews.
    template <class F>
    void Both(F aAction) {
        aAction(one);
        aAction(bulk);
    }
    std::shared_ptr<FakeSpeller> speller = std::make_shared<FakeSpeller>();
    TReviewOptions options;
    TUnknownWordList confirmed[2], discarded[2];
    ScriptedReview one, bulk;
};

// The review called one is the reference and moves single words; bulk gets the same positions in a
// single call. After each stage the two snapshots must be equal, order, marks, selection and focus
// included.
TEST(ReviewBulkMoves, EndWhereMovingOneWordAtATimeEnds) {
    struct Case {
        unsigned seed;
        int segments;
        double excludedFirst, moved;  // shares of the rows
    };
    // The shares cover the extremes: seeds 1 and 6 move everything there is, seed 5 picks nothing
    // at all, so its bulk move gets invalid positions alone and then an empty list.
    for (const Case& c : {Case{1, 40, 0.0, 1.0}, Case{2, 40, 0.3, 0.5}, Case{3, 200, 0.5, 0.1},
                          Case{4, 200, 0.1, 0.9}, Case{5, 3, 0.0, 0.0}, Case{6, 120, 0.9, 1.0}}) {
        SCOPED_TRACE(c.seed);
        std::mt19937 random(c.seed);
        const TSegmentDataList segments = RandomSegments(random, c.segments);
        TReviewPair pair(segments);
        ScriptedReview& one = pair.one;
        ScriptedReview& bulk = pair.bulk;
        ASSERT_EQ(Shown(one), Shown(bulk));

        // A start with entries already excluded, some marked, and a word selection.
        const std::vector<int> first = Pick(random, one.UnknownWords().Count(), c.excludedFirst);
        pair.Both([&](ScriptedReview& r) {
            // From the last row to the first: with rows 1 and 3, moving 3 leaves 1 in place, while
            // moving 1 first would turn 3 into 2.
            for (auto it = first.rbegin(); it != first.rend(); ++it) r.MoveToExcluded(*it);
        });
        // Drawn outside Both, since a draw inside the action would advance the generator and give
        // the two reviews different positions.
        const std::vector<int> marks = Pick(random, one.Excluded().Count(), 0.5);
        const std::vector<int> selected = Pick(random, one.UnknownWords().Count(), 0.3);
        const int focus = selected.empty() ? -1 : selected[selected.size() / 2];
        pair.Both([&](ScriptedReview& r) {
            r.SetExcludedSelection(marks, -1);
            r.SetWordSelection(selected, focus);
        });
        ASSERT_EQ(Shown(one), Shown(bulk));

        // Rows to the excluded list; the bulk move also gets them out of
        // order, repeated and out of range.
        std::vector<int> rows = Pick(random, one.UnknownWords().Count(), c.moved);
        for (auto it = rows.rbegin(); it != rows.rend(); ++it) one.MoveToExcluded(*it);
        // With rows {2, 5} of 9 the bulk move gets 2, 5, 2, -1 and 9 in some order, and must still
        // end where moving 5 and then 2 ends.
        std::vector<int> messy = rows;
        if (!rows.empty()) messy.push_back(rows.front());
        messy.push_back(-1);
        // The count is taken from bulk, which has not moved yet; the other review has already lost
        // its rows, so its count could be a valid position here.
        messy.push_back(bulk.UnknownWords().Count());
        std::shuffle(messy.begin(), messy.end(), random);
        bulk.MoveRowsToExcluded(messy);
        EXPECT_EQ(Shown(one), Shown(bulk));
        EXPECT_TRUE(bulk.View.ShowsTheModel());

        // And entries back to the word list.
        std::vector<int> entries = Pick(random, one.Excluded().Count(), c.moved);
        for (auto it = entries.rbegin(); it != entries.rend(); ++it) one.MoveToWordList(*it);
        std::shuffle(entries.begin(), entries.end(), random);
        bulk.MoveEntriesToWordList(entries);
        EXPECT_EQ(Shown(one), Shown(bulk));
        EXPECT_TRUE(bulk.View.ShowsTheModel());
        EXPECT_EQ(bulk.View.WordUpdates, 0);
        EXPECT_EQ(bulk.View.ExcludedUpdates, 0);
    }
}

// Sorting by text with sort keys gives the comparer's own order, stable, both ways.
TEST(ReviewBulkMoves, SortByWordIsTheComparersOrderInBothDirections) {
    std::mt19937 random(7);
    const TSegmentDataList segments = RandomSegments(random, 150);
    TReviewPair pair(segments);
    for (bool descending : {false, true}) {
        SCOPED_TRACE(descending);
        ScriptedReview& r = pair.bulk;
        // Both rounds start from the count order. Without this the descending round would start
        // from the ascending word order of the round before.
        r.SetSort(TReviewModel::LsCount, false);
        // Taken before the sort by word, because this order decides how words that compare equal
        // must follow each other.
        std::vector<const TUnknownWord*> expected(r.UnknownWords().begin(), r.UnknownWords().end());
        r.SetSort(TReviewModel::LsWord, descending);
        // CompareWords follows the current column and direction, so the expected order can be
        // worked out only after SetSort. Pointers are compared below, so two equal words in
        // swapped places would show.
        std::stable_sort(expected.begin(), expected.end(), [&r](const TUnknownWord* a, const TUnknownWord* b) {
            return r.CompareWords(*a, *b) < 0;
        });
        EXPECT_TRUE(std::equal(expected.begin(), expected.end(), r.UnknownWords().begin(), r.UnknownWords().end()));
    }
}

std::vector<std::u16string> Texts(const TExcludedList& aList) {
    std::vector<std::u16string> texts;
    for (int i = 0; i < aList.Count(); ++i) texts.push_back(aList[i].Text);
    return texts;
}

TEST(ExcludedList, AddAllMergesAsAddingOneAfterAnotherDeleteAllKeepsTheRest) {
    // The lists get raw pointers. Declared first, the words outlive both lists.
    std::vector<std::unique_ptr<TUnknownWord>> words;
    std::vector<TUnknownWord*> batch;
    for (const char16_t* t : {u"beta", u"ALFA", u"gama", u"Beta", u"alfa", u"BETA", u"\u0436"})
        words.push_back(std::make_unique<TUnknownWord>(t));
    TExcludedList oneByOne, merged;
    for (int i = 0; i < 3; ++i) {
        oneByOne.Add(words[i]->Text(), words[i].get());
        merged.Add(words[i]->Text(), words[i].get());
    }
    // Position 0 is ALFA, as the three words stand as ALFA, beta, gama. It is the one mark that
    // AddAll has to preserve.
    merged.SetSelected(0, true);
    for (std::size_t i = 3; i < words.size(); ++i) {
        oneByOne.Add(words[i]->Text(), words[i].get());
        batch.push_back(words[i].get());
    }
    merged.AddAll(batch, true);
    EXPECT_EQ(Texts(merged), Texts(oneByOne));
    EXPECT_EQ(Texts(merged), (std::vector<std::u16string>{u"ALFA", u"alfa", u"beta", u"Beta", u"BETA", u"gama",
                                                          u"\u0436"}));
    std::vector<bool> marks;
    for (int i = 0; i < merged.Count(); ++i) marks.push_back(merged[i].Selected);
    EXPECT_EQ(marks, (std::vector<bool>{true, true, false, true, true, false, true}))
        << "the present entries keep their marks, the added ones take the given one";

    merged.DeleteAll({0, 2, 6});
    EXPECT_EQ(Texts(merged), (std::vector<std::u16string>{u"alfa", u"Beta", u"BETA", u"gama"}));
    merged.DeleteAll({});
    EXPECT_EQ(merged.Count(), 4);
    // No entry reads "beta" any more, yet Beta at 1 is found: the search ignores case and gives
    // the first of the equal entries, ahead of BETA at 2.
    EXPECT_EQ(merged.FindExact(u"beta"), 1);
    EXPECT_EQ(merged.FindExact(u"delta"), -1);
}

TEST(ExcludedList, TypeAheadFindsTheFirstEntryStartingWithTheTextIgnoringCase) {
    std::vector<std::unique_ptr<TUnknownWord>> words;
    TExcludedList list;
    for (const char16_t* t : {u"Beograd", u"beo", u"abeceda", u"BEOGRAD", u"zora", u"\u0436\u0430\u0431\u0430",
                              u"\u0416\u0438\u0432\u043E\u0442"}) {
        words.push_back(std::make_unique<TUnknownWord>(t));
        list.Add(words.back()->Text(), words.back().get());
    }
    struct Case {
        std::u16string typed;
        std::u16string found;  // empty: none
    };
    // The list stands as abeceda, beo, Beograd, BEOGRAD, zora and the two Cyrillic words. Hence
    // "b" stops at beo and "beograd" at Beograd, which was added before BEOGRAD. An empty text,
    // one longer than its match and a lone surrogate find nothing.
    for (const Case& c : {Case{u"b", u"beo"}, Case{u"BEOG", u"Beograd"}, Case{u"beograd", u"Beograd"},
                          Case{u"a", u"abeceda"}, Case{u"z", u"zora"}, Case{u"zz", u""}, Case{u"c", u""},
                          Case{u"", u""}, Case{u"\u0416", u"\u0436\u0430\u0431\u0430"},
                          Case{u"\u0436\u0418", u"\u0416\u0438\u0432\u043E\u0442"},
                          Case{u"beogradx", u""}, Case{u"\xD800", u""}}) {
        const int at = list.FindPrefix(c.typed);
        EXPECT_EQ(at < 0 ? std::u16string() : list[at].Text, c.found) << std::string(c.typed.begin(), c.typed.end());
    }
}

}  // namespace
}  // namespace tivrel
