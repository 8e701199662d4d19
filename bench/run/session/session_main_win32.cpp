// tivrel-session: one job run several times through one load of the plug-in,
// as a user checks again and again in one session of the host. For each run:
// how long after its start and after its intake the review dialog showed
// itself, and what its status bar said. The review is confirmed with OK.
// Usage: tivrel-session [--state FOLDER] PLUGIN.dll JOB [RUNS]   (RUNS: 2)
// With --state, FOLDER becomes the temporary folder, and every run starts
// without the run-state files there, so that runs differ only by what the
// loaded plug-in keeps.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/text.h"
#include "tools/common/job_reader.h"
#include "tools/host/plugin_module.h"
#include "tools/host/review_driver_win32.h"

namespace {

using tivrel::platform::ToUtf8;

std::u16string FromWide(const wchar_t* aText) { return std::u16string(reinterpret_cast<const char16_t*>(aText)); }

}  // namespace

int wmain(int argc, wchar_t** argv) {
    std::wstring state;
    if (argc > 2 && std::wstring(argv[1]) == L"--state") {
        state = argv[2];
        if (!state.empty() && state.back() != L'\\') state += L'\\';
        argc -= 2;
        argv += 2;
    }
    if (argc < 3) {
        std::fputs("usage: tivrel-session [--state FOLDER] PLUGIN.dll JOB [RUNS]\n", stderr);
        return 2;
    }
    const int runs = argc > 3 ? _wtoi(argv[3]) : 2;
    if (!state.empty()) {
        SetEnvironmentVariableW(L"TMP", state.c_str());
        SetEnvironmentVariableW(L"TEMP", state.c_str());
    }
    std::string error;
    const auto job = tivrel::tools::ReadJobFile(FromWide(argv[2]), error);
    if (!job) {
        std::fprintf(stderr, "tivrel-session: %s\n", error.c_str());
        return 1;
    }
    const DWORD loadStart = GetTickCount();
    tivrel::tools::PluginModule plugin;
    if (!plugin.Load(FromWide(argv[1]), error)) {
        std::fprintf(stderr, "tivrel-session: %s\n", error.c_str());
        return 1;
    }
    std::printf("segments %zu, plug-in loaded in %lu ms\n", job->size(),
                static_cast<unsigned long>(GetTickCount() - loadStart));
    for (int run = 1; run <= runs; ++run) {
        if (!state.empty()) {
            DeleteFileW((state + L"Tivrel\\TivrelQASpellerF1.cfg").c_str());
            DeleteFileW((state + L"Tivrel\\TivrelQASpellerF1.cfg.items").c_str());
        }
        tivrel::tools::ReviewDriver driver(tivrel::tools::ReviewDriver::Answer::ReviewOk);
        const DWORD begin = GetTickCount();
        plugin.ProcessBegin(1, nullptr);
        for (const auto& s : *job) {
            tivrel::TQASegmentInfo info{};
            info.WSource = s.Source().data();
            info.WTarget = s.Target().data();
            info.SegId = reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.number));
            plugin.ProcessSegment(1, info);
        }
        const DWORD intake = GetTickCount();
        int results = 0;
        for (tivrel::TQAPluginResult* r = plugin.GetFirstResult(1); r; r = plugin.GetNextResult(1)) ++results;
        plugin.ProcessEnd(1);
        const DWORD shown = driver.ReviewShownAt();
        if (!shown) {
            std::printf("run %d: no review shown\n", run);
            continue;
        }
        std::printf("run %d: review shown %lu ms after the start, %lu ms after the intake; results %d; status: %s\n",
                    run, static_cast<unsigned long>(shown - begin), static_cast<unsigned long>(shown - intake),
                    results, ToUtf8(FromWide(driver.ReviewStatus().c_str())).c_str());
        for (const std::wstring& message : driver.Messages())
            std::printf("message: %s\n", ToUtf8(FromWide(message.c_str())).c_str());
    }
    return 0;
}
