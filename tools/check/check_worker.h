// One worker of tivrel-check: a speller with its own dictionary, messages
// and results, over one contiguous block of the job. Workers share only what
// they read: the loaded library, the job, the settings and the addendum list.
#pragma once

#include <atomic>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "collections/speller_options.h"
#include "collections/string_array.h"
#include "collections/unknown_word_list.h"
#include "platform/notifier.h"
#include "speller/speller_spanish.h"
#include "tools/common/job_reader.h"

namespace tivrel {
class TQmAddendumFilesList;
}

namespace tivrel::tools {

// A batch tool must never stop on a message box: messages become lines of
// the error text.
class TMessageLines final : public platform::Notifier {
public:
    void Show(std::u16string_view aText, std::u16string_view, Kind) override;
    const std::vector<std::string>& Lines() const { return FLines; }
    void Clear() { FLines.clear(); }

private:
    std::vector<std::string> FLines;
};

// One reported word: the segment (its index in the whole job), where the
// word starts in the target (UTF-16 units), and its suggestions when asked.
struct TWordReport {
    std::size_t Segment = 0;
    std::size_t Offset = 0;
    std::u16string Word;
    TStringArray Suggestions;
};

struct TCheckSettings {
    TWQSpellerOptions Options = kDefaultSpellerOptions;
    bool Suggest = false;
    TSpellerFiles Files;
    // Borrowed, may be null. Its addendums rewrite their names when asked
    // for them, so only one worker at a time reads it (see Check).
    TQmAddendumFilesList* Addendums = nullptr;
};

class TCheckWorker {
public:
    TCheckWorker(THunspellLibrary& aLibrary, const TCheckSettings& aSettings);
    TCheckWorker(const TCheckWorker&) = delete;
    TCheckWorker& operator=(const TCheckWorker&) = delete;

    // The library file the dictionary is opened with.
    const std::u16string& LibraryPath() const { return FSpeller.Dictionary().LibPath(); }
    void OpenDictionary() { FSpeller.LoadDictionary(); }
    // The worker's block of the job, and the index in the job of its first segment.
    std::vector<JobSegment>& Segments() { return FSegments; }
    void SetFirstSegment(std::size_t aIndex) { FFirstSegment = aIndex; }
    std::size_t FirstSegment() const { return FFirstSegment; }
    // Reads the special words, then checks the segments in order until done
    // or aStop. aSharedSteps, when given, guards the reading of the addendums.
    void Check(std::mutex* aSharedSteps, const std::atomic<bool>& aStop);

    // The reported words in job order.
    const std::deque<TWordReport>& Reports() const { return FReports; }
    long long WordsChecked() const { return FWordsChecked; }
    long long Unknown() const { return FUnknown; }
    // The entries the review would list: words filed by their lookup key.
    TUnknownWordList& Distinct() { return FDistinct; }
    const std::vector<std::string>& Messages() const { return FMessages.Lines(); }
    // How many of the messages came before the first segment: those of
    // opening the dictionary and reading the special words.
    std::size_t MessagesBeforeSegments() const { return FMessagesBeforeSegments; }
    // Whether Check went through all its segments.
    bool Completed() const { return FCompleted; }

private:
    const TCheckSettings& FSettings;
    TMessageLines FMessages;  // before the speller, which shows through it
    TSpellerSpanish FSpeller;
    std::vector<JobSegment> FSegments;
    std::size_t FFirstSegment = 0;
    // A deque: no spare half and no copy while it grows (a big job reports a million words).
    std::deque<TWordReport> FReports;
    long long FWordsChecked = 0;
    long long FUnknown = 0;
    TUnknownWordList FDistinct;
    std::size_t FMessagesBeforeSegments = 0;
    bool FCompleted = false;
};

}  // namespace tivrel::tools
