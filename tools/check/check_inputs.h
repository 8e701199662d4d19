// The files that tivrel-check reads: the ones named, and in each named
// folder those with a job's extension, sub-folders too.
#pragma once

#include <string>
#include <vector>

namespace tivrel::tools {

struct TCheckInputs {
    std::vector<std::u16string> Files;
    std::vector<std::string> Errors;  // one line each, for a folder that cannot be walked
};

// Named files in the order given, whatever their extension; each folder's
// .tsv, .po, .xlf, .xliff and .tmx files in the order of their paths.
TCheckInputs FindCheckInputs(const std::vector<std::u16string>& aNames);

}  // namespace tivrel::tools
