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
#include "tools/check/check_worker.h"
#include "tools/check/hunspell_table_primer.h"
#include "tools/check/parallel_blocks.h"
#include "tools/common/job_blocks.h"
#include "tools/common/job_reader.h"

namespace tivrel::tools {
namespace {

constexpr char kUsage[] =
    "usage: tivrel-check [options] JOB\n"
    "  JOB                a TSV file (source<TAB>target per line) or a gettext PO file\n"
    "  --options MASK     exclusion options, bits 0-7 (default 7; 64 placeholders,\n"
    "                     128 words without a Cyrillic letter)\n"
    "  --dict DIR         folder with sr_BA_cyr.aff/.dic (default: the tool's folder)\n"
    "  --special FILE     special-words file (default: sr_BA_cyr.wqsw in the tool's folder)\n"
    "  --addendums DIR    addendum folder; its configuration file lists the addendums\n"
    "  --addendum-base B  prefix of the addendum files (default: found in DIR)\n"
    "  --suggest          append the suggestions to each reported word\n"
    "  --jobs N           N workers, each over a contiguous block of the job with a\n"
    "                     dictionary of its own (about 40 MiB each); the output is\n"
    "                     the same for every N (default: the machine's cores, at\n"
    "                     most 8; 1 with --suggest, whose searches Hunspell bounds\n"
    "                     by the process's processor time)\n"
    "Prints line<TAB>word per reported word and, on standard error, a summary:\n"
    "'distinct' counts the entries of the review's word list (\"Kuca\" and \"kuca\"\n"
    "are one, \"KUCA\" another); the time is that of the check pass (the\n"
    "dictionaries are opened before it).\n";

// The plug-in's own prefix, used when a folder holds several sets.
constexpr char16_t kPluginAddendumBase[] = u"TivrelQASpellerH_sr_BA_cyr.";
constexpr char16_t kConfigSuffix[] = u"addendums.cfg";

struct Arguments {
    std::u16string job;
    TWQSpellerOptions options = kDefaultSpellerOptions;
    std::u16string dict;
    std::u16string special;
    std::u16string addendums;
    std::optional<std::u16string> addendumBase;
    bool suggest = false;
    std::optional<unsigned> jobs;
};

std::optional<std::uint32_t> ParseMask(const std::u16string& aText) {
    const std::string text = platform::ToUtf8(aText);
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value > TWQSpellerOptions::FromBits(~0u).Bits()) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

constexpr unsigned kMaxJobs = 64;
constexpr unsigned kMaxDefaultJobs = 8;

std::optional<unsigned> ParseJobs(const std::u16string& aText) {
    const std::string text = platform::ToUtf8(aText);
    if (text.empty() || text.size() > 2 || text.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    const unsigned value = static_cast<unsigned>(std::stoul(text));
    if (value < 1 || value > kMaxJobs) return std::nullopt;
    return value;
}

// Nothing (with aErr set) on a usage error.
std::optional<Arguments> ParseArguments(const std::vector<std::u16string>& aArguments, std::string& aErr) {
    Arguments result;
    for (std::size_t i = 0; i < aArguments.size(); ++i) {
        const std::u16string& a = aArguments[i];
        const bool hasValue = i + 1 < aArguments.size();
        if (a == u"--suggest") {
            result.suggest = true;
        } else if (a == u"--help" || a == u"-h") {
            aErr += kUsage;
            return std::nullopt;
        } else if (a == u"--options" || a == u"--dict" || a == u"--special" || a == u"--addendums" ||
                   a == u"--addendum-base" || a == u"--jobs") {
            if (!hasValue) {
                aErr += "tivrel-check: " + platform::ToUtf8(a) + " needs a value\n";
                return std::nullopt;
            }
            const std::u16string& value = aArguments[++i];
            if (a == u"--options") {
                const std::optional<std::uint32_t> mask = ParseMask(value);
                if (!mask) {
                    aErr += "tivrel-check: --options takes a number from 0 to 255\n";
                    return std::nullopt;
                }
                result.options = TWQSpellerOptions::FromBits(*mask);
            } else if (a == u"--jobs") {
                result.jobs = ParseJobs(value);
                if (!result.jobs) {
                    aErr += "tivrel-check: --jobs takes a number from 1 to " + std::to_string(kMaxJobs) + "\n";
                    return std::nullopt;
                }
            } else if (a == u"--dict") {
                result.dict = value;
            } else if (a == u"--special") {
                result.special = value;
            } else if (a == u"--addendums") {
                result.addendums = value;
            } else {
                result.addendumBase = value;
            }
        } else if (a.starts_with(u"--") || !result.job.empty()) {
            aErr += "tivrel-check: unexpected argument " + platform::ToUtf8(a) + "\n" + kUsage;
            return std::nullopt;
        } else {
            result.job = a;
        }
    }
    if (result.job.empty()) {
        aErr += kUsage;
        return std::nullopt;
    }
    return result;
}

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
    int Distinct = 0;
};

// The workers' output, messages and counts as one worker would have given
// them; after a failure, what the job's first blocks gave.
TTotals MergeInJobOrder(std::span<const std::unique_ptr<TCheckWorker>> aWorkers, std::string& aOut, std::string& aErr) {
    TCheckWorker& first = *aWorkers.front();
    TTotals totals;
    for (const std::unique_ptr<TCheckWorker>& worker : aWorkers) {
        const std::vector<std::string>& messages = worker->Messages();
        // Every worker opens the same files: their first messages repeat the first worker's.
        const std::size_t before = worker->MessagesBeforeSegments();
        const bool repeats = worker.get() != &first && before == first.MessagesBeforeSegments() &&
                             std::equal(messages.begin(), messages.begin() + before, first.Messages().begin());
        for (std::size_t m = repeats ? before : 0; m < messages.size(); ++m) aErr += messages[m];
        aOut += worker->Out();
        if (!worker->Completed()) break;
        totals.Segments += worker->Segments().size();
        totals.WordsChecked += worker->WordsChecked();
        totals.Unknown += worker->Unknown();
        if (worker.get() != &first)
            for (int i = 0; i < worker->Distinct().Count(); ++i) first.Distinct().Add(worker->Distinct().GetText(i), nullptr);
    }
    totals.Distinct = first.Distinct().Count();
    return totals;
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
    const std::optional<Arguments> args = ParseArguments(aArguments, aErr);
    if (!args) return 2;

    std::string readError;
    std::optional<std::string> bytes = ReadJobBytes(args->job, readError);
    if (!bytes) {
        aErr += "tivrel-check: " + readError + "\n";
        return 1;
    }
    FState = std::make_unique<TState>();
    TState& s = *FState;

    if (!args->addendums.empty()) {
        if (!platform::DirectoryExists(args->addendums)) {
            aErr += "tivrel-check: no addendum folder " + platform::ToUtf8(args->addendums) + "\n";
            return 1;
        }
        // Never the user's setting: the folder is only the one given.
        s.Addendums.emplace(args->addendumBase.value_or(FindAddendumBase(args->addendums)), std::nullopt);
        s.Addendums->SetBaseDir(args->addendums);
    }
    const std::u16string folder = platform::OwnModuleFolder();
    s.Settings = TCheckSettings{args->options, args->suggest,
                                TSpellerFiles{args->dict.empty() ? folder : args->dict, u".",
                                              args->special.empty() ? folder + u"sr_BA_cyr.wqsw" : args->special},
                                s.Addendums ? &*s.Addendums : nullptr};

    // One worker per block, never an empty one; a single worker is the
    // plain check, on this thread. The workers of a TSV job parse their own
    // lines while their dictionaries open.
    const std::size_t jobs = args->jobs.value_or(DefaultJobs(args->suggest));
    const bool po = IsPoJobFile(args->job);
    std::vector<JobSegment> poJob = po ? ParsePoJob(*bytes) : std::vector<JobSegment>();
    std::vector<TTsvLines> tsvLines = po ? std::vector<TTsvLines>() : SplitTsvJob(*bytes, jobs);
    std::size_t workers = po ? std::clamp<std::size_t>(poJob.size(), 1, jobs) : tsvLines.size();
    s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    // Several workers only read the library: it is loaded once, here. When
    // it cannot be, the single worker says why, as it would alone.
    if (workers > 1 && !s.Library.LoadHunspellLibrary(s.Workers.front()->LibraryPath())) {
        s.LibraryMessages.Clear();
        workers = 1;
        if (!po) tsvLines = SplitTsvJob(*bytes, 1);
    }
    bool openOneAtATime = false;
    if (workers > 1) {
        s.Primer.emplace(s.Library);
        openOneAtATime = !s.Primer->Primed();
        while (s.Workers.size() < workers) s.Workers.push_back(std::make_unique<TCheckWorker>(s.Library, s.Settings));
    }
    for (std::size_t i = 0; po && i < workers; ++i) {
        const TBlock block = BlockOf(poJob.size(), workers, i);
        s.Workers[i]->Segments().assign(std::make_move_iterator(poJob.begin() + block.First),
                                        std::make_move_iterator(poJob.begin() + block.Last));
    }
    std::mutex sharedSteps;
    std::atomic<std::size_t> unparsed{workers};
    // The time reported is the check pass's own: the dictionaries open first.
    std::chrono::steady_clock::time_point started;
    const std::optional<TWorkerFailure> failure = RunWorkers(
        workers, TWorkerSteps{[&](std::size_t aWorker) {
                                  if (!po) {
                                      s.Workers[aWorker]->Segments() = ParseTsvLines(tsvLines[aWorker]);
                                      // The file's text is not kept beside its segments and the dictionaries.
                                      if (--unparsed == 0) bytes.reset();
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
    const TTotals totals = MergeInJobOrder(std::span(s.Workers).first(workers), aOut, aErr);
    if (failure) {
        aErr += "tivrel-check: " + failure->Message + "\n";
        return 1;
    }
    aErr += "segments " + std::to_string(totals.Segments) + ", words checked " + std::to_string(totals.WordsChecked) +
            ", unknown " + std::to_string(totals.Unknown) + ", distinct " + std::to_string(totals.Distinct) + ", " +
            std::to_string(elapsed) + " ms\n";
    return 0;
}

int RunCheck(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr) {
    TCheckRun run;
    return run.Run(aArguments, aOut, aErr);
}

}  // namespace tivrel::tools
