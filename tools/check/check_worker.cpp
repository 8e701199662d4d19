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
    TStringArray suggestions;
    for (const JobSegment& segment : FSegments) {
        if (aStop.load(std::memory_order_relaxed)) return;
        int total = 0;
        FUnknown += FSpeller.Check(segment.source, segment.target, FSettings.Options, total,
                                   [&](const std::u16string& aWord) {
                                       FOut += std::to_string(segment.number);
                                       FOut += '\t';
                                       FOut += platform::ToUtf8(aWord);
                                       if (FSettings.Suggest) {
                                           FSpeller.GetSuggestions(aWord, suggestions);
                                           for (const std::u16string& s : suggestions) {
                                               FOut += '\t';
                                               FOut += platform::ToUtf8(s);
                                           }
                                       }
                                       FOut += '\n';
                                       FDistinct.Add(aWord, nullptr);
                                   });
        FWordsChecked += total;
    }
    FCompleted = true;
}

}  // namespace tivrel::tools
