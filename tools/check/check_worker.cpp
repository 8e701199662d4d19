#include "tools/check/check_worker.h"

#include "platform/text.h"

namespace tivrel::tools {

void TMessageLines::Show(std::u16string_view aText, std::u16string_view, Kind) {
    FLines.push_back("tivrel-check: " + platform::ToUtf8(aText) + "\n");
}

TCheckWorker::TCheckWorker(THunspellLibrary& aLibrary, const TCheckSettings& aSettings)
    : FSettings(aSettings), FSpeller(aLibrary, aSettings.Addendums, aSettings.Files, FMessages) {}

void TCheckWorker::Check(std::mutex* aSharedSteps, const std::atomic<bool>& aStop) {
    {
        std::unique_lock<std::mutex> lock;
        if (aSharedSteps) lock = std::unique_lock(*aSharedSteps);
        FSpeller.ReloadSpecialWords();
    }
    FMessagesBeforeSegments = FMessages.Lines().size();
    for (std::size_t i = 0; i < FSegments.size(); ++i) {
        if (aStop.load(std::memory_order_relaxed)) return;
        const JobSegment& segment = FSegments[i];
        int total = 0;
        FUnknown += FSpeller.Check(segment.Source(), segment.Target(), FSettings.Options, total,
                                   [&](const std::u16string& aWord) {
                                       TWordReport& report = FReports.emplace_back();
                                       report.Segment = FFirstSegment + i;
                                       report.Offset = FSpeller.ReportedOffset();
                                       report.Word = aWord;
                                       if (FSettings.Suggest) FSpeller.GetSuggestions(aWord, report.Suggestions);
                                       FDistinct.Add(aWord, nullptr);
                                   });
        FWordsChecked += total;
    }
    FCompleted = true;
}

}  // namespace tivrel::tools
