// tivrel-check: see check_run.h.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tools/check/check_run.h"
#include "tools/check/process_heap.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

// Ends the process once the output is out, without freeing the check's
// dictionaries: freeing them costs more than a tenth of the run, and the
// system takes the memory back at once. (Nothing is left to report leaks.)
[[noreturn]] void Run(std::vector<std::u16string> aArguments) {
    std::string out;
    std::string err;
    int code = 2;
    tivrel::tools::TCheckRun check;
    try {
        code = check.Run(aArguments, out, err,
                         [](std::string_view aText) { std::fwrite(aText.data(), 1, aText.size(), stdout); });
    } catch (const std::exception& error) {
        err += std::string("tivrel-check: ") + error.what() + "\n";
        code = 2;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    std::fflush(stderr);
    std::_Exit(code);
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    tivrel::tools::TuneProcessHeap();
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    Run(std::move(arguments));
}
#else
#include "platform/text.h"

int main(int argc, char** argv) {
    tivrel::tools::TuneProcessHeap();
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(tivrel::platform::FromUtf8(argv[i]));
    Run(std::move(arguments));
}
#endif
