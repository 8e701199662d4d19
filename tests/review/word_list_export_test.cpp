// The texts that the export commands put on the clipboard, from either list.
#include "review/word_list_export.h"

#include <gtest/gtest.h>

#include <string>

#include "progress/progress_global.h"
#include "recording_view.h"
#include "review_fixture.h"

namespace tivrel {
namespace {

using testing::FakeSpeller;
using testing::ScriptedReview;
using testing::Segments;
using word_list_export::ExportText;
using word_list_export::TTarget;

// Runs the review with a scripted user, takes the export text of one list while the review is
// still open, and compares it once the review has returned. Each row of the case table picks the
// sort, the list and the target, and the expected text fixes both the line order and the line
// format. The speller decides what reaches the word list, and discarding everything moves those
// words to the excluded list.
enum class TListShown { WordList, Excluded, NoWords };

struct TExportCase {
    const char* Name;
    TReviewModel::TSortColumn Sort;
    bool Descending;
    TListShown List;
    TTarget Target;
    std::u16string Expected;
};

class WordListExportTest : public ::testing::TestWithParam<TExportCase> {
protected:
    void TearDown() override { FreeProgressWindow(); }
};

TEST_P(WordListExportTest, TextHasOneLinePerWordInTheListsOrder) {
    const TExportCase& c = GetParam();
    auto speller = std::make_shared<FakeSpeller>();
    // nato three times, Beograd and Ниш once each.
    TSegmentDataList segments = Segments({u"nato Beograd nato", u"nato Ниш"});
    // With every word known to the speller nothing is left to review, which gives the empty list.
    if (c.List == TListShown::NoWords) speller->Known = {u"nato", u"Beograd", u"Ниш"};
    TUnknownWordList confirmed, discarded;
    TReviewOptions options;
    ScriptedReview review;
    std::u16string text;
    // The script runs inside Run below, so text and the case, held by reference, outlive it.
    review.User = [&](ScriptedReview& r) {
        r.SetSort(c.Sort, c.Descending);
        if (c.List == TListShown::Excluded) {
            r.DiscardAll();
            // The word list's sort has no say over the excluded list's order.
            r.SetSort(c.Sort, !c.Descending);
        }
        text = c.List == TListShown::Excluded ? ExportText(r.Excluded(), c.Target)
                                              : ExportText(r.UnknownWords(), c.Target);
        return TReviewModel::mrCancel;
    };
    review.Run(options, segments, confirmed, discarded, speller);
    EXPECT_EQ(text, c.Expected);
}

using enum TTarget;
using S = TReviewModel::TSortColumn;
// Every line ends in CR LF, the last one too, and the Excel target adds a tab and the count: nato
// is found twice in the first segment and once in the second, hence 3. Sorted by count descending,
// Beograd and Ниш tie at 1 and stand in alphabetical order.
INSTANTIATE_TEST_SUITE_P(
    Cases, WordListExportTest,
    ::testing::Values(
        TExportCase{"ByWordToClipboard", S::LsWord, false, TListShown::WordList, Clipboard,
                    u"Beograd\r\nnato\r\nНиш\r\n"},
        TExportCase{"ByWordToWord", S::LsWord, false, TListShown::WordList, Word, u"Beograd\r\nnato\r\nНиш\r\n"},
        TExportCase{"ByWordToExcelWithCounts", S::LsWord, false, TListShown::WordList, Excel,
                    u"Beograd\t1\r\nnato\t3\r\nНиш\t1\r\n"},
        TExportCase{"ByCountDescending", S::LsCount, true, TListShown::WordList, Excel,
                    u"nato\t3\r\nBeograd\t1\r\nНиш\t1\r\n"},
        TExportCase{"ExcludedAlphabetically", S::LsCount, true, TListShown::Excluded, Clipboard,
                    u"Beograd\r\nnato\r\nНиш\r\n"},
        TExportCase{"ExcludedToExcelWithTheirWordsCounts", S::LsWord, true, TListShown::Excluded, Excel,
                    u"Beograd\t1\r\nnato\t3\r\nНиш\t1\r\n"},
        TExportCase{"EmptyListGivesNoText", S::LsWord, false, TListShown::NoWords, Excel, u""}),
    [](const ::testing::TestParamInfo<TExportCase>& aInfo) { return std::string(aInfo.param.Name); });

}  // namespace
}  // namespace tivrel
