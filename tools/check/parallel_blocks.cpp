#include "tools/check/parallel_blocks.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tivrel::tools {
namespace {

std::string MessageOf(const std::exception_ptr& aError) {
    try {
        std::rethrow_exception(aError);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown error";
    }
}

// Holds the workers until it opens. A mutex and a condition variable: GCC
// 12's std::latch waits through the library's atomic-wait table, which on
// Windows (no futex) spins and then sleeps on a condition variable shared
// by address hash, and a test of the workers hung in it under Wine.
class TGate {
public:
    void Open() {
        std::lock_guard lock(FLock);
        FOpen = true;
        FOpened.notify_all();
    }
    void Wait() {
        std::unique_lock lock(FLock);
        FOpened.wait(lock, [this] { return FOpen; });
    }

private:
    std::mutex FLock;
    std::condition_variable FOpened;
    bool FOpen = false;
};

}  // namespace

void TPieceBoard::MarkDone(std::size_t aPiece) {
    {
        std::lock_guard lock(FLock);
        FDone[aPiece] = true;
    }
    FChanged.notify_all();
}

bool TPieceBoard::WaitFor(std::size_t aPiece, const std::atomic<bool>& aStop) {
    std::unique_lock lock(FLock);
    while (!FDone[aPiece]) {
        if (aStop.load()) return false;
        FChanged.wait_for(lock, kStopPoll);
    }
    return true;
}

bool TPieceBoard::Done(std::size_t aPiece) {
    std::lock_guard lock(FLock);
    return FDone[aPiece];
}

std::optional<TWorkerFailure> RunWorkers(std::size_t aWorkers, const TWorkerSteps& aSteps) {
    std::vector<std::exception_ptr> errors(aWorkers);
    std::atomic<bool> stop{false};
    TGate meanwhileDone;
    const auto work = [&](std::size_t aWorker) {
        try {
            aSteps.Prepare(aWorker);
            meanwhileDone.Wait();
            aSteps.Run(aWorker, stop);
        } catch (...) {
            errors[aWorker] = std::current_exception();
            stop = true;
        }
    };
    std::vector<std::jthread> threads;
    threads.reserve(aWorkers);
    try {
        for (std::size_t i = 0; i < aWorkers; ++i) threads.emplace_back(work, i);
        if (aSteps.Meanwhile) aSteps.Meanwhile();
        meanwhileDone.Open();
        if (aSteps.Alongside) aSteps.Alongside(stop);
    } catch (...) {
        // A thread that cannot start, or what the calling thread did:
        // the started ones end early, joined as the vector goes.
        stop = true;
        meanwhileDone.Open();
        throw;
    }
    threads.clear();  // joins them
    for (std::size_t i = 0; i < aWorkers; ++i)
        if (errors[i]) return TWorkerFailure{i, MessageOf(errors[i])};
    return std::nullopt;
}

}  // namespace tivrel::tools
