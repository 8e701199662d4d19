/*
 * Expands the names on the command line into the list of files to check, keeping the order of the
 * names. Nothing is opened or deduplicated: a file reached by two names is listed twice.
 */
#include "tools/check/check_inputs.h"

#include <algorithm>
#include <filesystem>

#include "platform/text.h"

namespace tivrel::tools {
namespace {

// The extension is lowered first, so "A.PO" counts.
bool HasJobExtension(const std::filesystem::path& aPath) {
    const std::u16string ext = platform::LowerInvariant(aPath.extension().u16string());
    return ext == u".tsv" || ext == u".po" || ext == u".xlf" || ext == u".xliff" || ext == u".tmx";
}

}  // namespace

TCheckInputs FindCheckInputs(const std::vector<std::u16string>& aNames) {
    namespace fs = std::filesystem;
    TCheckInputs inputs;
    for (const std::u16string& name : aNames) {
        std::error_code error;
        const fs::path path(name);
        if (!fs::is_directory(path, error)) {
            inputs.Files.push_back(name);  // a missing file is the reader's error, in its place
            continue;
        }
        std::vector<fs::path> found;
        for (fs::recursive_directory_iterator it(path, error), end; !error && it != end; it.increment(error))
            if (it->is_regular_file(error) && HasJobExtension(it->path())) found.push_back(it->path());
        // A walk that fails drops the files already found in that folder, and the next name goes
        // on.
        if (error) {
            inputs.Errors.push_back("cannot read the folder " + platform::ToUtf8(name) + ": " + error.message());
            continue;
        }
        // The walk's own order is unspecified; sorting keeps reports repeatable.
        std::sort(found.begin(), found.end());
        for (const fs::path& file : found) inputs.Files.push_back(file.u16string());
    }
    return inputs;
}

}  // namespace tivrel::tools
