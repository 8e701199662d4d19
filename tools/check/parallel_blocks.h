// The workers of the batch checker, one per contiguous block of the job.
// They prepare (open their dictionaries) side by side, then check together;
// every thread has ended when RunWorkers returns.
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>

namespace tivrel::tools {

struct TWorkerFailure {
    std::size_t Worker = 0;
    std::string Message;
};

struct TWorkerSteps {
    std::function<void(std::size_t aWorker)> Prepare;
    // Once, when every worker has prepared (or failed to), as they start to run.
    std::function<void()> AllPrepared;
    // aStop turns true when another worker has failed: the run may end early.
    std::function<void(std::size_t aWorker, const std::atomic<bool>& aStop)> Run;
};

// Runs the steps of aWorkers workers, each on a thread of its own; a single
// worker runs on the calling thread. Answers the failure (exception) of the
// first worker in order that failed, nothing when none did. A worker whose
// preparation failed does not run.
std::optional<TWorkerFailure> RunWorkers(std::size_t aWorkers, const TWorkerSteps& aSteps);

}  // namespace tivrel::tools
