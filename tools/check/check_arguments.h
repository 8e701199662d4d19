// The command line of tivrel-check.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "collections/speller_options.h"
#include "tools/check/job_document.h"

namespace tivrel::tools {

enum class TReportFormat { Text, Jsonl, Sarif };

struct TCheckArguments {
    std::vector<std::u16string> Inputs;  // files and folders, as given
    TWQSpellerOptions Options = kDefaultSpellerOptions;
    std::u16string Dict;
    std::u16string Special;
    std::u16string Addendums;
    std::optional<std::u16string> AddendumBase;
    std::vector<std::u16string> WordLists;
    TLanguageChoice Languages;
    TReportFormat Format = TReportFormat::Text;
    bool Suggest = false;
    bool ExitZero = false;
    std::optional<unsigned> Jobs;
};

inline constexpr unsigned kMaxJobs = 64;

// The manual page that --help prints.
extern const char kCheckManual[];

// Nothing on a usage error (aErr then says why) and for --help (aOut then
// holds the manual).
std::optional<TCheckArguments> ParseCheckArguments(const std::vector<std::u16string>& aArguments, std::string& aOut,
                                                   std::string& aErr, bool& aHelp);

}  // namespace tivrel::tools
