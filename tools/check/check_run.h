// tivrel-check: checks a bilingual job with the plug-in's speller exactly as
// the review's check pass does, for batch use and support.
#pragma once

#include <string>
#include <vector>

namespace tivrel::tools {

// Runs the checker with the given arguments (without the program name).
// Reported words go to aOut, the summary and errors to aErr; answers the
// process's exit code.
int RunCheck(const std::vector<std::u16string>& aArguments, std::string& aOut, std::string& aErr);

}  // namespace tivrel::tools
