#include "tools/check/check_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <filesystem>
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
#include "tools/check/report_writer.h"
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

unsigned DefaultJobs(bool aSuggest) {
    if (aSuggest) return 1;
    const unsigned cores = std::thread::hardware_concurrency();
    return std::clamp(cores, 1u, kMaxDefaultJobs);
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

// The workers' reports, messages and counts as one worker would have given
// them; after a failure, what the job's first blocks gave.
TTotals MergeInJobOrder(std::span<const std::unique_ptr<TCheckWorker>> aWorkers, const TJobDocuments& aDocuments,
                        TReportWriter& aWriter, std::string& aErr) {
    TCheckWorker& first = *aWorkers.front();
    TTotals totals;
    for (const std::unique_ptr<TCheckWorker>& worker : aWorkers) {
        const std::vector<std::string>& messages = worker->Messages();
        // Every worker opens the same files: their first messages repeat the first worker's.
        const std::size_t before = worker->MessagesBeforeSegments();
        const bool repeats = worker.get() != &first && before == first.MessagesBeforeSegments() &&
                             std::equal(messages.begin(), messages.begin() + before, first.Messages().begin());
        for (std::size_t m = repeats ? before : 0; m < messages.size(); ++m) aErr += messages[m];
        for (const TWordReport& report : worker->Reports()) {
            std::size_t index = 0;
            const TJobDocument& document = aDocuments.Of(report.Segment, index);
            aWriter.Add({document, index, worker->Segments()[report.Segment - worker->FirstSegment()], report});
        }
        if (!worker->Completed()) break;
        totals.Segments += worker->Segments().size();
        totals.WordsChecked += worker->WordsChecked();
        totals.Unknown += worker->Unknown();
        totals.Reported += worker->Reports().size();
        if (worker.get() != &first)
            for (int i = 0; i < worker->Distinct().Count(); ++i) first.Distinct().Add(worker->Distinct().GetText(i), nullptr);
    }
    totals.Distinct = first.Distinct().Count();
    return totals;
}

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
    std::optional<THunspellTablePrimer> Primer;
    std::vector<std::unique_ptr<TCheckWorker>> Workers;
};

TCheckRun::TCheckRun() = default;
TCheckRun::~TCheckRun() = default;

int TCheckRun::Run(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr) {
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
    // No file left to check: the report still says why.
    const auto nothingToCheck = [&] {
        MakeReportWriter(args->Format, true, args->Suggest, aOut)->Finish(errors);
        return 2;
    };
    const TCheckInputs inputs = FindCheckInputs(args->Inputs);
    for (const std::string& message : inputs.Errors) error(message);
    const std::size_t jobs = args->Jobs.value_or(DefaultJobs(args->Suggest));
    // A single TSV job is split by lines and each worker parses its own, while
    // the dictionaries open; any other job is read whole first.
    const bool splitTsv = inputs.Files.size() == 1 && JobFormatOf(inputs.Files.front()) == TJobFormat::Tsv;
    TJobDocuments documents;
    std::optional<std::string> tsvBytes;
    std::vector<TTsvLines> tsvLines;
    std::vector<JobSegment> segments;
    if (splitTsv) {
        std::string readError;
        tsvBytes = ReadJobBytes(inputs.Files.front(), readError);
        if (!tsvBytes) {
            error(readError);
            return nothingToCheck();
        }
        tsvLines = SplitTsvJob(*tsvBytes, jobs);
        documents.Documents.emplace_back().Path = inputs.Files.front();
        documents.FirstSegments.push_back(0);
    } else {
        for (const std::u16string& file : inputs.Files) {
            std::string readError;
            std::optional<TJobDocument> document = ReadJobDocument(file, args->Languages, readError);
            if (!document) {
                error(readError);
                continue;
            }
            documents.FirstSegments.push_back(segments.size());
            std::move(document->Segments.begin(), document->Segments.end(), std::back_inserter(segments));
            document->Segments.clear();
            documents.Documents.push_back(std::move(*document));
        }
        if (documents.Documents.empty() && !errors.empty()) return nothingToCheck();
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

    // One worker per block, never an empty one; a single worker is the
    // plain check, on this thread.
    std::size_t workers = splitTsv ? tsvLines.size() : std::clamp<std::size_t>(segments.size(), 1, jobs);
    s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    // Several workers only read the library: it is loaded once, here. When
    // it cannot be, the single worker says why, as it would alone.
    if (workers > 1 && !s.Library.LoadHunspellLibrary(s.Workers.front()->LibraryPath())) {
        s.LibraryMessages.Clear();
        workers = 1;
        if (splitTsv) tsvLines = SplitTsvJob(*tsvBytes, 1);
    }
    bool openOneAtATime = false;
    if (workers > 1) {
        s.Primer.emplace(s.Library);
        openOneAtATime = !s.Primer->Primed();
        while (s.Workers.size() < workers) s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    }
    for (std::size_t i = 0; i < workers; ++i) {
        if (splitTsv) {
            s.Workers[i]->SetFirstSegment(static_cast<std::size_t>(tsvLines[i].FirstNumber - 1));
            continue;
        }
        const TBlock block = BlockOf(segments.size(), workers, i);
        s.Workers[i]->SetFirstSegment(block.First);
        s.Workers[i]->Segments().assign(std::make_move_iterator(segments.begin() + block.First),
                                        std::make_move_iterator(segments.begin() + block.Last));
    }
    std::mutex sharedSteps;
    std::atomic<std::size_t> unparsed{workers};
    // The time reported is the check pass's own: the dictionaries open first.
    std::chrono::steady_clock::time_point started;
    const std::optional<TWorkerFailure> failure = RunWorkers(
        workers, TWorkerSteps{[&](std::size_t aWorker) {
                                  if (splitTsv) {
                                      s.Workers[aWorker]->Segments() = ParseTsvLines(tsvLines[aWorker]);
                                      // The file's text is not kept beside its segments and the dictionaries.
                                      if (--unparsed == 0) tsvBytes.reset();
                                  }
                                  std::unique_lock<std::mutex> lock;
                                  if (openOneAtATime) lock = std::unique_lock(sharedSteps);
                                  s.Workers[aWorker]->OpenDictionary();
                              },
                              [&] { started = std::chrono::steady_clock::now(); },
                              [&](std::size_t aWorker, const std::atomic<bool>& aStop) {
                                  s.Workers[aWorker]->Check(workers > 1 && s.Addendums ? &sharedSteps : nullptr,
                                                            aStop);
                              }});
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();

    for (const std::string& line : s.LibraryMessages.Lines()) aErr += line;
    const std::unique_ptr<TReportWriter> writer = MakeReportWriter(args->Format, inputs.Files.size() > 1, args->Suggest, aOut);
    const TTotals totals = MergeInJobOrder(std::span(s.Workers).first(workers), documents, *writer, aErr);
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
