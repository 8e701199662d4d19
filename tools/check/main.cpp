// tivrel-check: see check_run.h.
#include <cstdio>
#include <string>
#include <vector>

#include "tools/check/check_run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

namespace {

int Run(std::vector<std::u16string> aArguments) {
    std::string out;
    std::string err;
    int code = 2;
    try {
        code = tivrel::tools::RunCheck(aArguments, out, err);
    } catch (const std::exception& error) {
        err += std::string("tivrel-check: ") + error.what() + "\n";
        code = 1;
    }
    std::fwrite(out.data(), 1, out.size(), stdout);
    std::fflush(stdout);
    std::fwrite(err.data(), 1, err.size(), stderr);
    return code;
}

}  // namespace

#ifdef _WIN32
int wmain(int argc, wchar_t** argv) {
    _setmode(_fileno(stdout), _O_BINARY);
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i)
        arguments.emplace_back(reinterpret_cast<const char16_t*>(argv[i]));
    return Run(std::move(arguments));
}
#else
#include "platform/text.h"

int main(int argc, char** argv) {
    std::vector<std::u16string> arguments;
    for (int i = 1; i < argc; ++i) arguments.push_back(tivrel::platform::FromUtf8(argv[i]));
    return Run(std::move(arguments));
}
#endif
