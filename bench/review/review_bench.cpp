// The review model with 100,000 distinct words, without a window: judging
// every word at once both ways, OK, sorting, switching the working mode and
// type-ahead in the excluded list. Each iteration starts from a fresh check
// pass, which is not timed.
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/review/review_bench_job.h"

namespace tivrel::bench {
namespace {

using TClock = std::chrono::steady_clock;

// Times aStep on a model that aPrepare brought to its start.
template <class Prepare, class Step>
void Timed(benchmark::State& state, Prepare aPrepare, Step aStep) {
    TReviewRun run;
    for (auto _ : state) {
        TReviewModel model;
        run.Start(model);
        aPrepare(model);
        const auto start = TClock::now();
        aStep(model);
        state.SetIterationTime(std::chrono::duration<double>(TClock::now() - start).count());
    }
    state.counters["words"] = kReviewWords;
}

void Nothing(TReviewModel&) {}
void DiscardAll(TReviewModel& m) { m.DiscardAll(); }

void BM_DiscardAll(benchmark::State& state) { Timed(state, Nothing, DiscardAll); }
// A filter: the words in capitals (one in fifty) move, the selection is restored.
void BM_DiscardUpperCase(benchmark::State& state) {
    Timed(state, Nothing, [](TReviewModel& m) { m.DiscardUpperCase(); });
}
void BM_DiscardAllAndOk(benchmark::State& state) {
    Timed(state, Nothing, [](TReviewModel& m) {
        m.DiscardAll();
        m.CommitReview();
    });
}
void BM_AcceptAll(benchmark::State& state) { Timed(state, DiscardAll, [](TReviewModel& m) { m.AcceptAll(); }); }
void BM_AcceptAllAndOk(benchmark::State& state) {
    Timed(state, DiscardAll, [](TReviewModel& m) {
        m.AcceptAll();
        m.CommitReview();
    });
}
// Real misspellings mode: the excluded words are the ones confirmed at OK.
void BM_OkConfirmingTheExcludedHalf(benchmark::State& state) {
    Timed(
        state,
        [](TReviewModel& m) {
            m.SetWorkingMode(TReviewModel::wmAccept);
            std::vector<int> half;
            for (int i = 0; i < m.UnknownWords().Count(); i += 2) half.push_back(i);
            m.MoveRowsToExcluded(half);
        },
        [](TReviewModel& m) { m.CommitReview(); });
}

void BM_Sort(benchmark::State& state) {
    const auto column = static_cast<TReviewModel::TSortColumn>(state.range(0));
    const bool descending = state.range(1) != 0;
    Timed(state, Nothing, [column, descending](TReviewModel& m) { m.SetSort(column, descending); });
}

// Half the words excluded: the lists trade contents.
void BM_ModeSwitch(benchmark::State& state) {
    Timed(
        state,
        [](TReviewModel& m) {
            std::vector<int> half;
            for (int i = 0; i < m.UnknownWords().Count(); i += 2) half.push_back(i);
            m.MoveRowsToExcluded(half);
        },
        [](TReviewModel& m) { m.SetWorkingMode(TReviewModel::wmAccept); });
}

// One key of type-ahead among 100,000 entries: the entry it leads to.
void BM_TypeAhead(benchmark::State& state) {
    TReviewRun run;
    TReviewModel model;
    run.Start(model);
    model.DiscardAll();
    const std::u16string typed[] = {u"ш", u"жу", u"Ђа", u"пр", u"ћџ"};
    std::size_t next = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(model.Excluded().FindTyped(typed[next], false, 0));
        next = (next + 1) % std::size(typed);
    }
}

BENCHMARK(BM_DiscardAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DiscardUpperCase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_DiscardAllAndOk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AcceptAll)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_AcceptAllAndOk)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_OkConfirmingTheExcludedHalf)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Sort)
    ->Args({TReviewModel::LsWord, 0})
    ->Args({TReviewModel::LsWord, 1})
    ->Args({TReviewModel::LsCount, 0})
    ->Args({TReviewModel::LsCount, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK(BM_ModeSwitch)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_TypeAhead)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tivrel::bench

BENCHMARK_MAIN();
