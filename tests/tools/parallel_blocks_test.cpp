/*
 * Checks how a job is divided among worker threads and how those threads are driven. RunWorkers
 * gets a set of steps: one for the calling thread, a preparation and a run for the workers, and in
 * some tests a last step for the calling thread that goes on beside the runs. The tests pass
 * lambdas that record, wait or throw, and look at the results once RunWorkers has come back, when
 * the workers have ended and plain variables can be read without a lock. A dealer gives out piece
 * numbers, and a board tells the calling thread which pieces are finished.
 */
#include "tools/check/parallel_blocks.h"
#include "tools/common/job_blocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

namespace tivrel::tools {
namespace {

TEST(Blocks, CoverTheJobInOrderWithSizesWithinOne) {
    // The pairs are item count and block count. They include an empty job and one with fewer items
    // than blocks: 3 items in 8 blocks must leave five blocks empty and put one item in each of
    // the other three.
    const std::pair<std::size_t, std::size_t> cases[] = {{0, 1}, {1, 1}, {7, 3}, {8, 8}, {3, 8}, {35199, 8}, {10, 4}};
    for (const auto& [count, blocks] : cases) {
        std::size_t next = 0;
        std::size_t smallest = count;
        std::size_t largest = 0;
        for (std::size_t i = 0; i < blocks; ++i) {
            // Starting where the previous block ended rules out gaps and overlaps, and the check
            // of next against count after the loop rules out a missing tail. With 7 items in 3
            // blocks, the sizes must be two 2s and a 3.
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
    // Guards Steps while several threads append. The tests read Steps without it, after RunWorkers
    // has returned.
    std::mutex Lock;
    std::vector<std::string> Steps;
    void Add(std::string aStep) {
        std::lock_guard guard(Lock);
        Steps.push_back(std::move(aStep));
    }
};

// Builds steps that write their names to aTrace, which is held by reference and must outlive the
// run. An index of -1 means that nothing fails. A step is recorded before it throws, so a failed
// step still shows in the trace.
TWorkerSteps Traced(Trace& aTrace, int aFailingPrepare = -1, int aFailingRun = -1) {
    return TWorkerSteps{[&aTrace] { aTrace.Add("meanwhile"); },
                        [&aTrace, aFailingPrepare](std::size_t aWorker) {
                            aTrace.Add("prepare " + std::to_string(aWorker));
                            if (static_cast<int>(aWorker) == aFailingPrepare) throw std::runtime_error("no dictionary");
                        },
                        [&aTrace, aFailingRun](std::size_t aWorker, const std::atomic<bool>&) {
                            aTrace.Add("run " + std::to_string(aWorker));
                            // Fails the given worker and those after it, unlike the preparation,
                            // which fails for one worker. The second condition is needed because
                            // any worker number is at least -1, the value for no failure.
                            if (static_cast<int>(aWorker) >= aFailingRun && aFailingRun >= 0)
                                throw std::runtime_error("failed in " + std::to_string(aWorker));
                        }};
}

// Gives the position of the first match, or the size of aSteps when the step is absent.
std::size_t IndexOf(const std::vector<std::string>& aSteps, const std::string& aStep) {
    return static_cast<std::size_t>(std::find(aSteps.begin(), aSteps.end(), aStep) - aSteps.begin());
}

// Each worker runs once it has prepared and the calling thread's own step
// has ended, without waiting for the others.
TEST(Workers, EachRunsAfterItsPreparationAndTheCallingThreadsStep) {
    for (std::size_t workers : {1u, 2u, 5u}) {
        Trace trace;
        EXPECT_FALSE(RunWorkers(workers, Traced(trace)).has_value());
        // One entry for the calling thread and two per worker: 11 entries for 5 workers.
        ASSERT_EQ(trace.Steps.size(), 2 * workers + 1);
        const std::size_t meanwhile = IndexOf(trace.Steps, "meanwhile");
        for (std::size_t i = 0; i < workers; ++i) {
            const std::size_t prepared = IndexOf(trace.Steps, "prepare " + std::to_string(i));
            const std::size_t ran = IndexOf(trace.Steps, "run " + std::to_string(i));
            // A step that was not recorded has the index Steps.size(). Once ran is known to be
            // below that, the two comparisons after it also prove that the preparation and the
            // calling thread's step were recorded.
            ASSERT_LT(ran, trace.Steps.size());
            EXPECT_LT(prepared, ran) << i;
            EXPECT_LT(meanwhile, ran) << i;
        }
    }
    // Even a single worker prepares while the calling thread's step runs.
    for (std::size_t workers : {1u, 3u}) {
        std::atomic<std::size_t> preparing{0};
        bool allSeen = false;
        RunWorkers(workers, TWorkerSteps{[&] {
                                             const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                             // The calling thread's step does not end until all
                                             // the workers have begun preparing. If preparation
                                             // began only after this step, the count would stay at
                                             // 0 and the wait would run to its limit, leaving
                                             // allSeen false.
                                             while (preparing < workers && std::chrono::steady_clock::now() < limit)
                                                 std::this_thread::yield();
                                             allSeen = preparing == workers;
                                         },
                                         [&](std::size_t) { ++preparing; }, [](std::size_t, const std::atomic<bool>&) {}});
        EXPECT_TRUE(allSeen) << workers;
    }
    // A worker still preparing holds up nobody.
    std::atomic<bool> firstRan{false};
    // The empty first step means that the calling thread has nothing of its own to do here. Worker
    // 1 stays in its preparation until worker 0 has run or the time limit passes.
    RunWorkers(2, TWorkerSteps{{},
                               [&](std::size_t aWorker) {
                                   const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                   while (aWorker == 1 && !firstRan && std::chrono::steady_clock::now() < limit)
                                       std::this_thread::yield();
                               },
                               [&](std::size_t aWorker, const std::atomic<bool>&) {
                                   if (aWorker == 0) firstRan = true;
                               }});
    EXPECT_TRUE(firstRan);
}

// What the calling thread's step throws comes out after the workers, told
// to stop, have ended.
TEST(Workers, TheCallingThreadsFailureStopsTheWorkers) {
    std::atomic<int> ended{0};
    const TWorkerSteps steps{[] { throw std::runtime_error("unreadable job"); }, [](std::size_t) {},
                             [&](std::size_t, const std::atomic<bool>& aStop) {
                                 // The run step is entered even though the calling thread has
                                 // already failed, but with the stop flag set, so a real worker
                                 // can leave at once. That is why ended must reach 3 and not 0.
                                 EXPECT_TRUE(aStop);
                                 ++ended;
                             }};
    // The calling thread's own failure arrives as an exception, whereas a worker's failure is
    // returned as a value.
    EXPECT_THROW(RunWorkers(3, steps), std::runtime_error);
    EXPECT_EQ(ended, 3);
}

TEST(Workers, TheDealerHandsOutEveryPieceOnceInOrder) {
    constexpr std::size_t kPieces = 5000;
    TPieceDealer dealer(kPieces);
    // One list per worker, so the threads append without a lock.
    std::vector<std::vector<std::size_t>> taken(4);
    RunWorkers(taken.size(), TWorkerSteps{{}, [](std::size_t) {},
                                          [&](std::size_t aWorker, const std::atomic<bool>&) {
                                              while (const std::optional<std::size_t> piece = dealer.Next())
                                                  taken[aWorker].push_back(*piece);
                                          }});
    std::vector<std::size_t> all;
    for (const std::vector<std::size_t>& pieces : taken) {
        // The dealer counts upwards, so the pieces one worker receives must ascend, however they
        // are shared out among the four.
        EXPECT_TRUE(std::is_sorted(pieces.begin(), pieces.end()));
        all.insert(all.end(), pieces.begin(), pieces.end());
    }
    std::sort(all.begin(), all.end());
    ASSERT_EQ(all.size(), kPieces);
    // After sorting, position i must hold i: a piece dealt twice or left out would shift the
    // numbers after it.
    for (std::size_t i = 0; i < kPieces; ++i) ASSERT_EQ(all[i], i);
    // An exhausted dealer keeps answering with no piece.
    EXPECT_FALSE(dealer.Next().has_value());
}

TEST(Workers, EachRunsOnAThreadOfItsOwn) {
    for (std::size_t workers : {1u, 3u}) {
        std::mutex lock;
        std::vector<std::thread::id> ids;
        const auto record = [&](std::size_t) {
            std::lock_guard guard(lock);
            ids.push_back(std::this_thread::get_id());
        };
        // The same function serves as preparation and run, so 3 workers leave 6 ids. None may be
        // the calling thread's, even when there is a single worker.
        RunWorkers(workers, TWorkerSteps{{}, record, [&](std::size_t i, const std::atomic<bool>&) { record(i); }});
        ASSERT_EQ(ids.size(), 2 * workers);
        for (const std::thread::id id : ids) EXPECT_NE(id, std::this_thread::get_id());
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
    // Workers 2 and 3 both throw in their run step. Whichever does so first in time, the failure
    // reported must be that of the lower number.
    const auto failure = RunWorkers(4, Traced(trace, -1, 2));
    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(failure->Worker, 2u);
    EXPECT_EQ(failure->Message, "failed in 2");

    std::atomic<bool> told{false};
    RunWorkers(2, TWorkerSteps{{}, [](std::size_t) {},
                               [&](std::size_t aWorker, const std::atomic<bool>& aStop) {
                                   // Worker 1 spins with no time limit, so RunWorkers can return
                                   // only if this exception sets the stop flag that worker 1 is
                                   // watching.
                                   if (aWorker == 0) throw std::runtime_error("first");
                                   while (!aStop) std::this_thread::yield();
                                   told = true;
                               }});
    EXPECT_TRUE(told);
}

// The calling thread takes the pieces in order as the workers finish them,
// seeing what each worker wrote, and before the last worker has ended; when
// a worker fails, its wait ends although some pieces are never done.
TEST(Workers, TheCallingThreadTakesPiecesInOrderAsTheyAreDone) {
    constexpr std::size_t kPieces = 300;
    TPieceDealer dealer(kPieces);
    TPieceBoard board(kPieces);
    // Sized in advance, so workers write to different elements and the vector never reallocates
    // under them. The initial 0 differs from any finished value, since piece 0 stores 1.
    std::vector<std::size_t> values(kPieces, 0);
    std::vector<std::size_t> taken;
    std::atomic<bool> lastHeld{true};
    bool takenMeanwhile = false;
    RunWorkers(3, TWorkerSteps{{}, [](std::size_t) {},
                               [&](std::size_t aWorker, const std::atomic<bool>&) {
                                   while (const std::optional<std::size_t> piece = dealer.Next()) {
                                       values[*piece] = *piece + 1;
                                       // Must follow the write to values: the calling thread reads
                                       // the element as soon as the board reports the piece done.
                                       board.MarkDone(*piece);
                                   }
                                   // One worker stays until the calling thread has every piece.
                                   const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
                                   while (aWorker == 0 && lastHeld && std::chrono::steady_clock::now() < limit)
                                       std::this_thread::yield();
                                   // True only if the calling thread finished taking while this
                                   // worker was still running. If it began only after the workers
                                   // had ended, the wait above would reach its limit with lastHeld
                                   // still set.
                                   if (aWorker == 0) takenMeanwhile = !lastHeld;
                               },
                               [&](const std::atomic<bool>& aStop) {
                                   // The size of taken is also the number of the next piece
                                   // wanted: with 3 taken, it waits for piece 3 and then stores
                                   // the value 4. A false result from WaitFor ends the loop early.
                                   while (taken.size() < kPieces && board.WaitFor(taken.size(), aStop))
                                       taken.push_back(values[taken.size()]);
                                   // Cleared even when the wait was broken off, so that worker 0
                                   // is not held until its time limit.
                                   lastHeld = false;
                               }});
    EXPECT_TRUE(takenMeanwhile);
    ASSERT_EQ(taken.size(), kPieces);
    for (std::size_t i = 0; i < kPieces; ++i) ASSERT_EQ(taken[i], i + 1);

    // No piece is ever marked done on this board, so the wait for piece 0 can end only through the
    // stop flag raised by worker 1's failure, and must then give false.
    TPieceBoard never(2);
    bool waited = true;
    const auto failure = RunWorkers(2, TWorkerSteps{{}, [](std::size_t) {},
                                                    [](std::size_t aWorker, const std::atomic<bool>&) {
                                                        if (aWorker == 1) throw std::runtime_error("no piece");
                                                    },
                                                    [&](const std::atomic<bool>& aStop) { waited = never.WaitFor(0, aStop); }});
    ASSERT_TRUE(failure.has_value());
    EXPECT_FALSE(waited);
}

}  // namespace
}  // namespace tivrel::tools
