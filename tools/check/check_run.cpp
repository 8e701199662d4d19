#include "tools/check/check_run.h"

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <optional>

#include "addendums/addendum_files_list.h"
#include "collections/unknown_word_list.h"
#include "platform/notifier.h"
#include "platform/system.h"
#include "platform/text.h"
#include "speller/speller_spanish.h"
#include "tools/common/job_reader.h"

namespace tivrel::tools {
namespace {

constexpr char kUsage[] =
    "usage: tivrel-check [options] JOB\n"
    "  JOB                a TSV file (source<TAB>target per line) or a gettext PO file\n"
    "  --options MASK     exclusion options, bits 0-5 (default 7)\n"
    "  --dict DIR         folder with sr_BA_cyr.aff/.dic (default: the tool's folder)\n"
    "  --special FILE     special-words file (default: sr_BA_cyr.wqsw in the tool's folder)\n"
    "  --addendums DIR    addendum folder; its configuration file lists the addendums\n"
    "  --addendum-base B  prefix of the addendum files (default: found in DIR)\n"
    "  --suggest          append the suggestions to each reported word\n"
    "Prints line<TAB>word per reported word and, on standard error, a summary:\n"
    "'distinct' counts the entries of the review's word list (\"Kuca\" and \"kuca\"\n"
    "are one, \"KUCA\" another); the time is that of the check pass (the\n"
    "dictionary is opened before it).\n";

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
};

// A batch tool must never stop on a message box: messages go to the error text.
class ErrorTextNotifier final : public platform::Notifier {
public:
    explicit ErrorTextNotifier(std::string& aErr) : FErr(aErr) {}
    void Show(std::u16string_view aText, std::u16string_view, Kind) override {
        FErr += "tivrel-check: " + platform::ToUtf8(aText) + "\n";
    }

private:
    std::string& FErr;
};

std::optional<std::uint32_t> ParseMask(const std::u16string& aText) {
    const std::string text = platform::ToUtf8(aText);
    if (text.empty()) return std::nullopt;
    std::size_t used = 0;
    try {
        const unsigned long value = std::stoul(text, &used, 0);
        if (used != text.size() || value > 0x3F) return std::nullopt;
        return static_cast<std::uint32_t>(value);
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
                   a == u"--addendum-base") {
            if (!hasValue) {
                aErr += "tivrel-check: " + platform::ToUtf8(a) + " needs a value\n";
                return std::nullopt;
            }
            const std::u16string& value = aArguments[++i];
            if (a == u"--options") {
                const std::optional<std::uint32_t> mask = ParseMask(value);
                if (!mask) {
                    aErr += "tivrel-check: --options takes a number from 0 to 63\n";
                    return std::nullopt;
                }
                result.options = TWQSpellerOptions::FromBits(*mask);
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

std::u16string ToolFolder() {
    const std::u16string module = platform::OwnModuleFileName();
    return module.substr(0, module.find_last_of(u"/\\") + 1);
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

}  // namespace

int RunCheck(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr) {
    const std::optional<Arguments> args = ParseArguments(aArguments, aErr);
    if (!args) return 2;

    std::string readError;
    const std::optional<std::vector<JobSegment>> job = ReadJobFile(args->job, readError);
    if (!job) {
        aErr += "tivrel-check: " + readError + "\n";
        return 1;
    }

    ErrorTextNotifier notifier(aErr);
    THunspellLibrary library(notifier);
    std::optional<TQmAddendumFilesList> addendums;
    if (!args->addendums.empty()) {
        if (!platform::DirectoryExists(args->addendums)) {
            aErr += "tivrel-check: no addendum folder " + platform::ToUtf8(args->addendums) + "\n";
            return 1;
        }
        // Never the user's setting: the folder is only the one given.
        addendums.emplace(args->addendumBase.value_or(FindAddendumBase(args->addendums)), std::nullopt);
        addendums->SetBaseDir(args->addendums);
    }
    const std::u16string folder = ToolFolder();
    TSpellerSpanish speller(library, addendums ? &*addendums : nullptr,
                            TSpellerFiles{args->dict.empty() ? folder : args->dict, u".",
                                          args->special.empty() ? folder + u"sr_BA_cyr.wqsw" : args->special},
                            notifier);

    // The time reported is the check pass's own: the dictionary opens first.
    speller.LoadDictionary();
    const auto started = std::chrono::steady_clock::now();
    speller.ReloadSpecialWords();
    long long wordsChecked = 0;
    long long unknown = 0;
    // The entries the review would list: words filed by their lookup key.
    TUnknownWordList distinct;
    TStringArray suggestions;
    for (const JobSegment& segment : *job) {
        int total = 0;
        unknown += speller.Check(segment.source, segment.target, args->options, total,
                                 [&](const std::u16string& aWord) {
                                     aOut += std::to_string(segment.number);
                                     aOut += '\t';
                                     aOut += platform::ToUtf8(aWord);
                                     if (args->suggest) {
                                         speller.GetSuggestions(aWord, suggestions);
                                         for (const std::u16string& s : suggestions) {
                                             aOut += '\t';
                                             aOut += platform::ToUtf8(s);
                                         }
                                     }
                                     aOut += '\n';
                                     distinct.Add(aWord, nullptr);
                                 });
        wordsChecked += total;
    }
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count();
    aErr += "segments " + std::to_string(job->size()) + ", words checked " + std::to_string(wordsChecked) +
            ", unknown " + std::to_string(unknown) + ", distinct " + std::to_string(distinct.Count()) + ", " +
            std::to_string(elapsed) + " ms\n";
    return 0;
}

}  // namespace tivrel::tools
