/*
 * Turns the segments of a piece into counts, report calls and message lines. Check walks either
 * the piece's held segments or its TSV lines in batches, and CheckSegments puts each segment to
 * the speller, whose callback hands reported words on. The special words must be read before the
 * first Check. The ahead methods use a tokenizer and a message list of their own, so that a second
 * thread can run them while the dictionary opens.
 */
#include "tools/check/check_worker.h"

#include <iterator>

#include "platform/text.h"

namespace tivrel::tools {
namespace {

// Lines parsed at a time: their segments stay in the cache while checked.
constexpr std::size_t kTsvLinesBytes = 32 * 1024;

}  // namespace

void TMessageLines::Show(std::u16string_view aText, std::u16string_view, Kind) {
    FLines.push_back("tivrel-check: " + platform::ToUtf8(aText) + "\n");
}

void TMessageLines::Append(TMessageLines& aOther) {
    std::move(aOther.FLines.begin(), aOther.FLines.end(), std::back_inserter(FLines));
    // Moving leaves the strings in aOther with unspecified contents, so they are dropped before it
    // is used again.
    aOther.FLines.clear();
}

std::vector<std::string> TMessageLines::TakeAfter(std::size_t aKept) {
    // Without this, an aKept beyond the size would form an iterator past the end.
    if (aKept >= FLines.size()) return {};
    std::vector<std::string> taken(std::make_move_iterator(FLines.begin() + aKept),
                                   std::make_move_iterator(FLines.end()));
    // The moved-from strings are still elements: with 5 lines and aKept 2, three are taken and
    // this cuts the list back to 2.
    FLines.resize(aKept);
    return taken;
}

TCheckWorker::TCheckWorker(THunspellLibrary& aLibrary, const TCheckSettings& aSettings)
    : FSettings(aSettings), FSpeller(aLibrary, aSettings.Addendums, aSettings.Files, FMessages) {}

void TCheckWorker::ReadSpecialWords(std::mutex* aSharedSteps) {
    // Owns nothing when aSharedSteps is null, so the reload then runs unguarded; otherwise the
    // mutex is held until the method ends.
    std::unique_lock<std::mutex> lock;
    if (aSharedSteps) lock = std::unique_lock(*aSharedSteps);
    FSpeller.ReloadSpecialWords();
}

void TCheckWorker::ReadSpecialWordsAhead() { FSpeller.ReloadSpecialWords(FAheadMessages); }

bool TCheckWorker::TokenizeAhead(const TJobPiece& aPiece, TWordsAhead& aAhead, const std::atomic<bool>& aStop) {
    for (const JobSegment& segment : aPiece.Segments) {
        const TTargetWords words =
            FSpeller.Tokenize(segment.Source(), segment.Target(), FSettings.Options, FAheadTokenizer);
        // One entry for each segment, in order: CheckSegments calls Next once per segment and
        // relies on the two staying in step.
        if (!aAhead.Put(words, aStop)) return false;
    }
    return true;
}

void TCheckWorker::Check(TJobPiece& aPiece, const TAddReport& aAddReport, const std::atomic<bool>& aStop,
                         TWordsAhead* aAhead) {
    // Lines already there, such as those of opening the dictionary, stay for Messages(); the piece
    // gets just what is added from here on.
    const std::size_t before = FMessages.Lines().size();
    if (aPiece.Lines) {
        TTsvLines rest = *aPiece.Lines;
        bool going = true;
        // The parsed batch is a temporary that lives until CheckSegments returns, so no pointer
        // into it may be kept longer.
        while (going && !rest.Text.empty())
            going = CheckSegments(aPiece, ParseTsvLines(TakeTsvLines(rest, kTsvLinesBytes)), aAddReport, aStop,
                                  nullptr);
        aPiece.Completed = going;
    } else {
        aPiece.Completed = CheckSegments(aPiece, aPiece.Segments, aAddReport, aStop, aAhead);
    }
    aPiece.Messages = FMessages.TakeAfter(before);
}

bool TCheckWorker::CheckSegments(TJobPiece& aPiece, std::span<const JobSegment> aSegments,
                                 const TAddReport& aAddReport, const std::atomic<bool>& aStop,
                                 TWordsAhead* aAhead) {
    std::optional<TTargetWords> ahead;
    // Made once, not for every segment: the segment being checked.
    const JobSegment* checked = nullptr;
    const TWQSpellerReportProc report = [&](const std::u16string& aWord) {
        // Checked rises after the speller has answered, so during the callback it is the current
        // segment's index in the piece, across TSV batches too: FirstSegment 200 and Checked 3
        // give 203.
        FReport.Segment = aPiece.FirstSegment + aPiece.Checked;
        FReport.Offset = FSpeller.ReportedOffset();
        FReport.Word = aWord;
        FReport.Suggestions.clear();
        if (FSettings.Suggest) FSpeller.GetSuggestions(aWord, FReport.Suggestions);
        aAddReport(aPiece, *checked, FReport);
        ++aPiece.Reported;
        FDistinct.Add(aWord, nullptr);
    };
    for (const JobSegment& segment : aSegments) {
        // Looked at between segments, so one that was started is finished and the piece's counts
        // cover whole segments.
        if (aStop.load(std::memory_order_relaxed)) return false;
        if (aAhead && !aAhead->Next(ahead, aStop)) return false;
        // Must be set before the speller is asked, as the callback dereferences it.
        checked = &segment;
        int total = 0;
        // A segment the ring did not keep is tokenized here.
        aPiece.Unknown +=
            ahead ? FSpeller.Ask(segment.Source(), segment.Target(), *ahead, FSettings.Options, total, report)
                  : FSpeller.Check(segment.Source(), segment.Target(), FSettings.Options, total, report);
        aPiece.WordsChecked += total;
        ++aPiece.Checked;
    }
    return true;
}

}  // namespace tivrel::tools
