// One worker of tivrel-check: a speller with its own dictionary and messages,
// over the pieces of the job it takes. Workers share what they read (the
// loaded library, the settings and the addendum list) and Hunspell's answers.
#pragma once

#include <atomic>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "collections/speller_options.h"
#include "collections/string_array.h"
#include "collections/unknown_word_list.h"
#include "platform/notifier.h"
#include "speller/speller_spanish.h"
#include "tools/check/words_ahead.h"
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
    // Moves aOther's lines after these.
    void Append(TMessageLines& aOther);
    // The lines after the first aKept, which stay.
    std::vector<std::string> TakeAfter(std::size_t aKept);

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

// A contiguous piece of the job, and what checking it gave. Workers check
// neighbouring pieces at once: a cache line each, so that their counts and
// entries do not share one.
struct alignas(64) TJobPiece {
    std::size_t FirstSegment = 0;  // the index in the job of its first segment
    // Its segments; or, of a TSV job, its lines, parsed a few at a time as
    // they are checked, so that a big job's segments are never all held.
    std::vector<JobSegment> Segments;
    std::optional<TTsvLines> Lines;
    std::size_t Checked = 0;  // segments
    // Its reported words, in job order, as the report's entries.
    std::string Entries;
    std::size_t Reported = 0;
    long long WordsChecked = 0;
    long long Unknown = 0;
    std::vector<std::string> Messages;  // shown while it was checked
    bool Completed = false;
};

// Adds a word reported in the piece's segment to its entries.
using TAddReport = std::function<void(TJobPiece& aPiece, const JobSegment& aSegment, const TWordReport& aReport)>;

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
    // Before the first piece. aSharedSteps, when given, guards the reading
    // of the addendums.
    void ReadSpecialWords(std::mutex* aSharedSteps);
    // The same on another thread, while the dictionary opens; what it tells
    // joins the messages after the dictionary's at JoinAheadMessages, which
    // runs once both are done.
    void ReadSpecialWordsAhead();
    void JoinAheadMessages() { FMessages.Append(FAheadMessages); }
    // On that thread, after ReadSpecialWordsAhead, piece after piece: the
    // words of the piece's segments (held, not TSV lines); false on aStop.
    bool TokenizeAhead(const TJobPiece& aPiece, TWordsAhead& aAhead, const std::atomic<bool>& aStop);
    // Checks the piece's segments in order until done or aStop; with their
    // words from aAhead when given, which TokenizeAhead fills with them.
    void Check(TJobPiece& aPiece, const TAddReport& aAddReport, const std::atomic<bool>& aStop,
               TWordsAhead* aAhead = nullptr);

    // The entries the review would list: words filed by their lookup key.
    TUnknownWordList& Distinct() { return FDistinct; }
    // Those of opening the dictionary and reading the special words.
    const std::vector<std::string>& Messages() const { return FMessages.Lines(); }

private:
    // Checks the piece's next segments until done or aStop; false when stopped.
    bool CheckSegments(TJobPiece& aPiece, std::span<const JobSegment> aSegments, const TAddReport& aAddReport,
                       const std::atomic<bool>& aStop, TWordsAhead* aAhead);

    const TCheckSettings& FSettings;
    TMessageLines FMessages;  // before the speller, which shows through it
    TMessageLines FAheadMessages;
    TSpellerSpanish FSpeller;
    TUnknownWordList FDistinct;
    TWordReport FReport;  // reused by every reported word
    TTargetTokenizer FAheadTokenizer;  // TokenizeAhead's
};

}  // namespace tivrel::tools
