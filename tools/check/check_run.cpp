#include "tools/check/check_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <thread>

#include "addendums/addendum_files_list.h"
#include "platform/system.h"
#include "platform/text.h"
#include "tools/check/check_arguments.h"
#include "tools/check/check_inputs.h"
#include "tools/check/check_worker.h"
#include "tools/check/hunspell_table_primer.h"
#include "tools/check/parallel_blocks.h"
#include "tools/check/process_heap.h"
#include "tools/check/report_writer.h"
#include "tools/check/shared_hun_answers.h"
#include "tools/check/words_ahead.h"
#include "tools/common/job_blocks.h"
#include "tools/common/job_reader.h"

namespace tivrel::tools {
namespace {

// The plug-in's own prefix, used when a folder holds several sets.
constexpr char16_t kPluginAddendumBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
constexpr char16_t kConfigSuffix[] = u"addendums.cfg";
constexpr unsigned kMaxDefaultJobs = 8;

// The prefix of the one configuration file in the folder; the plug-in's own
// when there is none or several.
std::u16string FindAddendumBase(const std::u16string& aFolder) {
    std::vector<std::u16string> bases;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(aFolder), error)) {
        const std::u16string name = entry.path().filename().u16string();
        if (name.ends_with(kConfigSuffix)) bases.push_back(name.substr(0, name.size() - std::size(kConfigSuffix) + 1));
    }
    return bases.size() == 1 ? bases.front() : std::u16string(kPluginAddendumBase);
}

// Pieces small enough that the workers end together, large enough that
// taking one costs nothing beside checking it.
constexpr std::size_t kPiecesPerWorker = 32;
// Every dictionary more slows the others' loading (they share the memory's
// bandwidth), so a small job is worth fewer: about one per this much of the
// job's files (measured on the real job: some 3,700 segments).
constexpr std::uint64_t kJobBytesPerDefaultWorker = 384 * 1024;

unsigned DefaultJobs(bool aSuggest, const std::vector<std::u16string>& aFiles) {
    if (aSuggest) return 1;
    std::uint64_t bytes = 0;
    for (const std::u16string& file : aFiles) bytes += platform::FileSize(file).value_or(0);
    const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDefaultJobs);
    return static_cast<unsigned>(std::min<std::uint64_t>(cores, 1 + bytes / kJobBytesPerDefaultWorker));
}

struct TTotals {
    std::size_t Segments = 0;
    long long WordsChecked = 0;
    long long Unknown = 0;
    std::size_t Reported = 0;
    int Distinct = 0;
};

// Where each document's segments start in the whole job, in job order.
struct TJobDocuments {
    std::vector<TJobDocument> Documents;
    std::vector<std::size_t> FirstSegments;

    const TJobDocument& Of(std::size_t aSegment, std::size_t& aIndex) const {
        const std::size_t d =
            static_cast<std::size_t>(std::upper_bound(FirstSegments.begin(), FirstSegments.end(), aSegment) -
                                     FirstSegments.begin()) - 1;
        aIndex = aSegment - FirstSegments[d];
        return Documents[d];
    }
};

// The job cut into contiguous pieces. A single TSV file is split by lines:
// for one piece, parsed run by run as it is read; for several, read whole
// and each piece parsed as it is checked. Any other job is read whole and
// then cut.
class TPiecedJob {
public:
    // Reads the files into at most aPieces pieces; false, with the errors
    // told, when there is nothing to check.
    bool Read(const std::vector<std::u16string>& aFiles, const TLanguageChoice& aLanguages, std::size_t aPieces,
              const std::function<void(const std::string&)>& aError) {
        const bool oneTsv = aFiles.size() == 1 && JobFormatOf(aFiles.front()) == TJobFormat::Tsv;
        if (oneTsv && aPieces == 1) return ReadTsvInRuns(aFiles.front(), aError);
        if (oneTsv) {
            std::string readError;
            FTsvBytes = ReadJobBytes(aFiles.front(), readError);
            if (!FTsvBytes) {
                aError(readError);
                return false;
            }
            FDocuments.Documents.emplace_back().Path = aFiles.front();
            FDocuments.FirstSegments.push_back(0);
            for (const TTsvLines& lines : SplitTsvJob(*FTsvBytes, aPieces)) {
                TJobPiece& piece = FPieces.emplace_back();
                piece.FirstSegment = static_cast<std::size_t>(lines.FirstNumber - 1);
                piece.Lines = lines;
            }
            return true;
        }
        std::vector<JobSegment> segments;
        bool anyRead = false;
        for (const std::u16string& file : aFiles) {
            std::string readError;
            std::optional<TJobDocument> document = ReadJobDocument(file, aLanguages, readError);
            if (!document) {
                aError(readError);
                continue;
            }
            anyRead = true;
            FDocuments.FirstSegments.push_back(segments.size());
            std::move(document->Segments.begin(), document->Segments.end(), std::back_inserter(segments));
            document->Segments = {};
            FDocuments.Documents.push_back(std::move(*document));
        }
        if (!anyRead && !aFiles.empty()) return false;
        FPieces.resize(std::clamp<std::size_t>(segments.size(), 1, aPieces));
        if (FPieces.size() == 1) {
            FPieces.front().Segments = std::move(segments);
            return true;
        }
        for (std::size_t p = 0; p < FPieces.size(); ++p) {
            const TBlock block = BlockOf(segments.size(), FPieces.size(), p);
            FPieces[p].FirstSegment = block.First;
            FPieces[p].Segments.assign(std::make_move_iterator(segments.begin() + block.First),
                                       std::make_move_iterator(segments.begin() + block.Last));
        }
        return true;
    }

    std::vector<TJobPiece>& Pieces() { return FPieces; }
    const TJobDocuments& Documents() const { return FDocuments; }

private:
    // For a single worker, while its dictionary opens: each run of lines is
    // parsed as it is read, so the file's bytes and its segments never
    // coexist beside the dictionary.
    bool ReadTsvInRuns(const std::u16string& aFile, const std::function<void(const std::string&)>& aError) {
        std::string readError;
        const bool read = ReadTsvJobInRuns(aFile, kTsvRunBytes, [&](TTsvLines aLines) {
            TJobPiece& piece = FPieces.emplace_back();
            piece.FirstSegment = static_cast<std::size_t>(aLines.FirstNumber - 1);
            piece.Segments = ParseTsvLines(aLines);
        }, readError);
        if (!read) {
            FPieces.clear();
            aError(readError);
            return false;
        }
        FDocuments.Documents.emplace_back().Path = aFile;
        FDocuments.FirstSegments.push_back(0);
        return true;
    }

    static constexpr std::size_t kTsvRunBytes = 1 << 20;

    TJobDocuments FDocuments;
    // The pieces' lines: a copy of the file's bytes, never a mapping of the
    // file, which another program could shorten under the workers.
    std::optional<std::string> FTsvBytes;
    std::vector<TJobPiece> FPieces;
};

// The pieces' reports, messages and counts, taken in job order, as one
// worker would have given them; after a failure, what the job's first
// pieces gave.
class TJobMerger {
public:
    explicit TJobMerger(TReportWriter& aWriter) : FWriter(aWriter) {}

    // The next piece, checked; false once a piece was left unfinished: the
    // merge ends there.
    bool Take(TJobPiece& aPiece) {
        if (FEnded) return false;
        ++FTaken;
        for (const std::string& message : aPiece.Messages) FMessages += message;
        FWriter.Add(aPiece.Entries);
        aPiece.Entries = {};  // out already
        FEnded = !aPiece.Completed;
        if (FEnded) return false;
        FTotals.Segments += aPiece.Checked;
        FTotals.WordsChecked += aPiece.WordsChecked;
        FTotals.Unknown += aPiece.Unknown;
        FTotals.Reported += aPiece.Reported;
        return true;
    }
    // The pieces not taken yet.
    void TakeRest(std::span<TJobPiece> aPieces) {
        while (FTaken < aPieces.size() && Take(aPieces[FTaken])) {
        }
    }
    std::size_t Taken() const { return FTaken; }

    // The workers' messages and then the pieces', and the totals.
    TTotals Finish(std::span<const std::unique_ptr<TCheckWorker>> aWorkers, std::string& aErr) {
        TCheckWorker& first = *aWorkers.front();
        for (const std::unique_ptr<TCheckWorker>& worker : aWorkers) {
            // Every worker opens the same files: their messages repeat the first worker's.
            if (worker.get() == &first || worker->Messages() != first.Messages())
                for (const std::string& message : worker->Messages()) aErr += message;
        }
        aErr += FMessages;
        for (const std::unique_ptr<TCheckWorker>& worker : aWorkers.subspan(1))
            for (int i = 0; i < worker->Distinct().Count(); ++i)
                first.Distinct().Add(worker->Distinct().GetText(i), nullptr);
        FTotals.Distinct = first.Distinct().Count();
        return FTotals;
    }

private:
    TReportWriter& FWriter;
    std::size_t FTaken = 0;
    bool FEnded = false;
    std::string FMessages;
    TTotals FTotals;
};

// The words of a --words list must reach the speller as they are written.
std::optional<std::string> WordListError(const std::u16string& aPath) {
    const std::optional<std::string> bytes = platform::ReadFileBytes(aPath);
    if (!bytes) return "cannot read the word list " + platform::ToUtf8(aPath);
    if (platform::ToUtf8(platform::FromUtf8(*bytes)) != *bytes)
        return "the word list " + platform::ToUtf8(aPath) + " is not UTF-8";
    return std::nullopt;
}

}  // namespace

// What a check opens and fills. Declared in the order of need: the workers,
// last, go first, and the library they read outlives them.
struct TCheckRun::TState {
    TMessageLines LibraryMessages;
    THunspellLibrary Library{LibraryMessages};
    std::optional<TQmAddendumFilesList> Addendums;
    TCheckSettings Settings;
    TSharedHunAnswers SharedAnswers;
    std::optional<THunspellTablePrimer> Primer;
    TPiecedJob Job;
    std::vector<std::unique_ptr<TCheckWorker>> Workers;
};

TCheckRun::TCheckRun() = default;
TCheckRun::~TCheckRun() = default;

int TCheckRun::Run(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr,
                   const TReportSink& aSink) {
    bool help = false;
    const std::optional<TCheckArguments> args = ParseCheckArguments(aArguments, aOut, aErr, help);
    if (!args) return help ? 0 : 2;
    for (const std::u16string& list : args->WordLists) {
        if (const std::optional<std::string> error = WordListError(list)) {
            aErr += "tivrel-check: " + *error + "\n";
            return 2;
        }
    }
    if (!args->Addendums.empty() && !platform::DirectoryExists(args->Addendums)) {
        aErr += "tivrel-check: no addendum folder " + platform::ToUtf8(args->Addendums) + "\n";
        return 2;
    }

    // A file that cannot be read or parsed is left out with its error; the others are checked.
    std::vector<std::string> errors;
    const auto error = [&](const std::string& aMessage) {
        aErr += "tivrel-check: " + aMessage + "\n";
        errors.push_back(aMessage);
    };
    const TCheckInputs inputs = FindCheckInputs(args->Inputs);
    for (const std::string& message : inputs.Errors) error(message);
    const std::unique_ptr<TReportWriter> writer = MakeReportWriter(args->Format, inputs.Files.size() > 1, args->Suggest, aOut);
    // No file left to check: the report still says why.
    if (inputs.Files.empty() && !errors.empty()) {
        writer->Finish(errors);
        return 2;
    }

    FState = std::make_unique<TState>();
    TState& s = *FState;
    if (!args->Addendums.empty()) {
        // Never the user's setting: the folder is only the one given.
        s.Addendums.emplace(args->AddendumBase.value_or(FindAddendumBase(args->Addendums)), std::nullopt);
        s.Addendums->SetBaseDir(args->Addendums);
    }
    const std::u16string folder = platform::OwnModuleFolder();
    TSpellerFiles files{args->Dict.empty() ? folder : args->Dict, u".",
                        args->Special.empty() ? folder + u"sr_BA_cyr.wqsw" : args->Special};
    files.WordLists = args->WordLists;
    s.Settings = TCheckSettings{args->Options, args->Suggest, std::move(files), s.Addendums ? &*s.Addendums : nullptr};

    // The workers open their dictionaries while this thread reads the job.
    // A single worker's job is parsed as it is read. Several share their
    // answers and take many small pieces in turn, so that the first whose
    // dictionary is ready starts and none waits at the end.
    std::size_t workers = args->Jobs.value_or(DefaultJobs(args->Suggest, inputs.Files));
    s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    // Several workers only read the library: it is loaded once, here. When
    // it cannot be, the single worker says why, as it would alone.
    if (workers > 1 && !s.Library.LoadHunspellLibrary(s.Workers.front()->LibraryPath())) {
        s.LibraryMessages.Clear();
        workers = 1;
    }
    bool openOneAtATime = false;
    if (workers > 1) {
        s.Library.ShareAnswers(&s.SharedAnswers);
        s.Primer.emplace(s.Library);
        openOneAtATime = !s.Primer->Primed();
        while (s.Workers.size() < workers) s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    }
    bool read = false;
    std::vector<TJobPiece>& pieces = s.Job.Pieces();
    // Each piece's words are formatted by its checker, as they are reported.
    const TAddReport addReport = [&](TJobPiece& aPiece, const JobSegment& aSegment, const TWordReport& aReport) {
        std::size_t index = 0;
        const TJobDocument& document = s.Job.Documents().Of(aReport.Segment, index);
        if (aPiece.Reported > 0) aPiece.Entries += writer->Separator();
        writer->Format({document, index, aSegment, aReport}, aPiece.Entries);
    };
    std::mutex sharedSteps;
    std::optional<TPieceDealer> dealer;
    std::optional<TPieceBoard> board;
    // A single worker's words are found by this thread, from while its
    // dictionary opens, a bounded way ahead of its questions.
    std::optional<TWordsAhead> ahead;
    // The report goes out piece by piece while the workers check the next ones.
    TJobMerger merger(*writer);
    // The time reported is the check pass's own: from the first worker
    // whose dictionary is open to the last piece.
    using TClock = std::chrono::steady_clock;
    std::vector<TClock::time_point> ready(workers, TClock::time_point::max());
    const std::optional<TWorkerFailure> failure = RunWorkers(
        workers,
        TWorkerSteps{[&] {
                         read = s.Job.Read(inputs.Files, args->Languages, workers == 1 ? 1 : workers * kPiecesPerWorker,
                                           error);
                         dealer.emplace(read ? pieces.size() : 0);
                         board.emplace(pieces.size());
                         if (read && workers == 1) {
                             s.Workers.front()->ReadSpecialWordsAhead();
                             ahead.emplace();
                         }
                     },
                     [&](std::size_t aWorker) {
                         std::unique_lock<std::mutex> lock;
                         if (openOneAtATime) lock = std::unique_lock(sharedSteps);
                         AdviseHugePagesForThisThread();
                         s.Workers[aWorker]->OpenDictionary();
                     },
                     [&](std::size_t aWorker, const std::atomic<bool>& aStop) {
                         if (!read) return;
                         TCheckWorker& worker = *s.Workers[aWorker];
                         ready[aWorker] = TClock::now();
                         if (ahead)
                             worker.JoinAheadMessages();
                         else
                             worker.ReadSpecialWords(workers > 1 && s.Addendums ? &sharedSteps : nullptr);
                         while (!aStop.load(std::memory_order_relaxed)) {
                             const std::optional<std::size_t> piece = dealer->Next();
                             if (!piece) break;
                             worker.Check(pieces[*piece], addReport, aStop, ahead ? &*ahead : nullptr);
                             board->MarkDone(*piece);
                         }
                     },
                     [&](const std::atomic<bool>& aStop) {
                         const auto merge = [&](bool aWait) {
                             while (merger.Taken() < pieces.size() &&
                                    (aWait ? board->WaitFor(merger.Taken(), aStop) : board->Done(merger.Taken())) &&
                                    merger.Take(pieces[merger.Taken()])) {
                                 if (aSink) {
                                     aSink(aOut);
                                     aOut.clear();
                                 }
                             }
                         };
                         if (ahead) {
                             // Between pieces, what is checked already goes out.
                             for (const TJobPiece& piece : pieces) {
                                 if (!s.Workers.front()->TokenizeAhead(piece, *ahead, aStop)) break;
                                 merge(false);
                             }
                             ahead->Finish();
                         }
                         merge(true);
                     }});
    const TClock::time_point started = *std::min_element(ready.begin(), ready.end());
    const auto elapsed = started == TClock::time_point::max()
                             ? 0
                             : std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - started).count();
    // No file left to check: the report still says why.
    if (!read) {
        writer->Finish(errors);
        return 2;
    }

    for (const std::string& line : s.LibraryMessages.Lines()) aErr += line;
    merger.TakeRest(pieces);
    const TTotals totals = merger.Finish(s.Workers, aErr);
    if (failure) error(failure->Message);
    writer->Finish(errors);
    if (failure) return 2;
    aErr += "segments " + std::to_string(totals.Segments) + ", words checked " + std::to_string(totals.WordsChecked) +
            ", unknown " + std::to_string(totals.Unknown) + ", distinct " + std::to_string(totals.Distinct) + ", " +
            std::to_string(elapsed) + " ms\n";
    if (!errors.empty()) return 2;
    return totals.Reported > 0 && !args->ExitZero ? 1 : 0;
}

int RunCheck(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr) {
    TCheckRun run;
    return run.Run(aArguments, aOut, aErr);
}

}  // namespace tivrel::tools
