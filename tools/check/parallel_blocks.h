// The workers of the batch checker. Each prepares (opens its dictionary)
// while the calling thread reads the job, and then runs, taking pieces of
// the job as they come: one whose dictionary is ready first does not wait
// for the others. Every thread has ended when RunWorkers returns.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace tivrel::tools {

struct TWorkerFailure {
    std::size_t Worker = 0;
    std::string Message;
};

// How often a thread that waits for another looks whether the workers were
// told to stop (the stop flag wakes no one).
inline constexpr std::chrono::milliseconds kStopPoll{5};

struct TWorkerSteps {
    // On the calling thread while the workers prepare. No worker runs
    // before it has ended.
    std::function<void()> Meanwhile;
    std::function<void(std::size_t aWorker)> Prepare;
    // aStop turns true when another worker has failed: the run may end early.
    std::function<void(std::size_t aWorker, const std::atomic<bool>& aStop)> Run;
    // On the calling thread while the workers run, after Meanwhile; may be
    // empty. aStop as for Run: the workers may not finish their work.
    std::function<void(const std::atomic<bool>& aStop)> Alongside{};
};

// Runs the steps of aWorkers workers, each on a thread of its own, even a
// single one (its preparation overlaps Meanwhile). Answers the failure
// (exception) of the first worker in order that failed, nothing when none did. A worker whose
// preparation failed does not run. What Meanwhile throws comes out once
// every worker has ended, told to stop.
std::optional<TWorkerFailure> RunWorkers(std::size_t aWorkers, const TWorkerSteps& aSteps);

// Hands out the numbers 0 to aCount - 1 in order, each once, to whichever
// worker asks next.
class TPieceDealer {
public:
    explicit TPieceDealer(std::size_t aCount) : FCount(aCount) {}
    // Nothing once every number is taken.
    std::optional<std::size_t> Next() {
        const std::size_t next = FNext.fetch_add(1, std::memory_order_relaxed);
        if (next >= FCount) return std::nullopt;
        return next;
    }

private:
    const std::size_t FCount;
    std::atomic<std::size_t> FNext{0};
};

// Which of aCount pieces are checked, for a thread that hands them on in
// order while workers check them.
class TPieceBoard {
public:
    explicit TPieceBoard(std::size_t aCount) : FDone(aCount, false) {}
    // By the worker that checked the piece, after its last change to it.
    void MarkDone(std::size_t aPiece);
    // Until the piece is done (true; all its worker wrote is seen) or aStop.
    bool WaitFor(std::size_t aPiece, const std::atomic<bool>& aStop);
    // The same without waiting: false while it is not done.
    bool Done(std::size_t aPiece);

private:
    std::mutex FLock;
    std::condition_variable FChanged;
    std::vector<bool> FDone;
};

}  // namespace tivrel::tools
