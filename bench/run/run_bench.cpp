// A whole run through the run driver, natively, with the windowless review:
// intake of a real job and the check pass, as the plug-in runs them.
// The job is a TSV file named by TIVREL_BENCH_JOB (bench/run/run-bench makes one
// from Debian's Serbian catalogues).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/text.h"
#include "host/declare_info.h"
#include "run/declare_speller.h"
#include "tools/common/job_reader.h"

namespace tivrel {
namespace {

void BM_WholeRun(benchmark::State& state) {
    const char* path = std::getenv("TIVREL_BENCH_JOB");
    std::string error;
    auto job = path ? tools::ReadJobFile(platform::FromUtf8(path), error) : std::nullopt;
    if (!job) {
        state.SkipWithError("set TIVREL_BENCH_JOB to a TSV job");
        return;
    }
    TDeclareSpeller run;
    std::int64_t results = 0;
    for (auto _ : state) {
        run.ProcessBegin(1, nullptr);
        for (const auto& s : *job) {
            TQASegmentInfo info{nullptr, nullptr, s.Source().data(), s.Target().data(),
                                reinterpret_cast<void*>(static_cast<std::uintptr_t>(s.number))};
            run.ProcessSegment(1, info);
        }
        for (TQAPluginResult* r = run.GetFirstResult(1); r; r = run.GetNextResult(1)) ++results;
        run.ProcessEnd(1);
    }
    ReleaseGlobalDeclaration();
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * job->size()));
    state.counters["results"] = static_cast<double>(results) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace tivrel

BENCHMARK_MAIN();
