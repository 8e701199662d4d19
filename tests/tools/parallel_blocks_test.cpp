#include "tools/check/parallel_blocks.h"
#include "tools/common/job_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tivrel::tools {
namespace {

TEST(Blocks, CoverTheJobInOrderWithSizesWithinOne) {
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 1}, {1, 1}, {7, 3}, {8, 8}, {3, 8}, {35199, 8}, {10, 4}};
    for (const auto& [count, blocks] : cases) {
        std::size_t next = 0;
        std::size_t smallest = count;
        std::size_t largest = 0;
        for (std::size_t i = 0; i < blocks; ++i) {
            const TBlock block = BlockOf(count, blocks, i);
            EXPECT_EQ(block.First, next) << count << "/" << blocks << " block " << i;
            next = block.Last;
            smallest = std::min(smallest, block.Last - block.First);
            largest = std::max(largest, block.Last - block.First);
        }
        EXPECT_EQ(next, count) << count << "/" << blocks;
        EXPECT_LE(largest - smallest, 1u) << count << "/" << blocks;
    }
}

// What the workers did, in the order they did it.
struct Trace {
    std::mutex Lock;
    std::vector<std::string> Steps;
    void Add(std::string aStep) {
        std::lock_guard guard(Lock);
        Steps.push_back(std::move(aStep));
    }
};

TWorkerSteps Traced(Trace& aTrace, int aFailingPrepare = -1, int aFailingRun = -1) {
    return TWorkerSteps{[&aTrace, aFailingPrepare](std::size_t aWorker) {
                            aTrace.Add("prepare " + std::to_string(aWorker));
                            if (static_cast<int>(aWorker) == aFailingPrepare) throw std::runtime_error("no dictionary");
                        },
                        [&aTrace] { aTrace.Add("prepared"); },
                        [&aTrace, aFailingRun](std::size_t aWorker, const std::atomic<bool>&) {
                            aTrace.Add("run " + std::to_string(aWorker));
                            if (static_cast<int>(aWorker) >= aFailingRun && aFailingRun >= 0)
                                throw std::runtime_error("failed in " + std::to_string(aWorker));
                        }};
}

TEST(Workers, AllPrepareBeforeAnyRuns) {
    for (std::size_t workers : {1u, 2u, 5u}) {
        Trace trace;
        EXPECT_FALSE(RunWorkers(workers, Traced(trace)).has_value());
        ASSERT_EQ(trace.Steps.size(), 2 * workers + 1);
        std::size_t prepared = 0;
        while (prepared < trace.Steps.size() && trace.Steps[prepared].starts_with("prepare ")) ++prepared;
        EXPECT_EQ(prepared, workers);
        // The start is taken as they are released: a run may come first.
        for (std::size_t i = prepared; i < trace.Steps.size(); ++i)
            EXPECT_TRUE(trace.Steps[i] == "prepared" || trace.Steps[i].starts_with("run ")) << trace.Steps[i];
    }
}

TEST(Workers, OneRunsOnTheCallingThreadSeveralOnTheirOwn) {
    for (std::size_t workers : {1u, 3u}) {
        std::mutex lock;
        std::vector<std::thread::id> ids;
        const auto record = [&](std::size_t) {
            std::lock_guard guard(lock);
            ids.push_back(std::this_thread::get_id());
        };
        RunWorkers(workers, TWorkerSteps{record, [] {}, [&](std::size_t i, const std::atomic<bool>&) { record(i); }});
        ASSERT_EQ(ids.size(), 2 * workers);
        for (const std::thread::id id : ids) EXPECT_EQ(id == std::this_thread::get_id(), workers == 1);
    }
}

// A failure is the first failing worker's, in job order, reported once; a
// worker that could not prepare does not run, and the others are told to stop.
TEST(Workers, FailureOfTheFirstFailingWorker) {
    for (std::size_t workers : {1u, 4u}) {
        Trace trace;
        const auto failure = RunWorkers(workers, Traced(trace, 0));
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->Worker, 0u);
        EXPECT_EQ(failure->Message, "no dictionary");
        EXPECT_EQ(std::count(trace.Steps.begin(), trace.Steps.end(), "run 0"), 0);
    }
    Trace trace;
    const auto failure = RunWorkers(4, Traced(trace, -1, 2));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Worker, 2u);
    EXPECT_EQ(failure->Message, "failed in 2");

    std::atomic<bool> told{false};
    RunWorkers(2, TWorkerSteps{[](std::size_t) {}, [] {},
                               [&](std::size_t aWorker, const std::atomic<bool>& aStop) {
                                   if (aWorker == 0) throw std::runtime_error("first");
                                   while (!aStop) std::this_thread::yield();
                                   told = true;
                               }});
    EXPECT_TRUE(told);
}

}  // namespace
}  // namespace tivrel::tools
