// tivrel-check: checks a bilingual job with the plug-in's speller exactly as
// the review's check pass does, for batch use and support.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace tivrel::tools {

// Takes the report's text, a part at a time.
using TReportSink = std::function<void(std::string_view aText)>;

// One check. Reported words go to aOut, the summary and errors to aErr; Run
// answers the process's exit code. What the check opened (the dictionaries
// above all) stays until the object goes, so that a process can end without
// freeing it.
class TCheckRun {
public:
    TCheckRun();
    ~TCheckRun();
    TCheckRun(const TCheckRun&) = delete;
    TCheckRun& operator=(const TCheckRun&) = delete;

    // With the arguments without the program name. With aSink, the report's
    // text goes there in order as it grows, and aOut keeps only the rest.
    int Run(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr,
            const TReportSink& aSink = {});

private:
    struct TState;
    std::unique_ptr<TState> FState;
};

// A check whose objects are freed before it answers.
int RunCheck(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr);

}  // namespace tivrel::tools
