#include "tools/check/parallel_blocks.h"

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

// Holds every party until all have arrived. GCC 12's std::latch waits
// through the library's atomic-wait table, which on Windows (no futex) spins
// and then sleeps on a condition variable shared by address hash; a test of
// the workers hung in it under Wine on a two-core machine. A plain mutex and
// condition variable have no such path.
class TMeetingPoint {
public:
    explicit TMeetingPoint(std::size_t aParties) : FMissing(aParties) {}

    void Leave(std::size_t aParties) {
        std::lock_guard lock(FLock);
        FMissing = aParties >= FMissing ? 0 : FMissing - aParties;
        if (FMissing == 0) FAllThere.notify_all();
    }
    void ArriveAndWait() {
        std::unique_lock lock(FLock);
        if (--FMissing == 0) {
            FAllThere.notify_all();
            return;
        }
        FAllThere.wait(lock, [this] { return FMissing == 0; });
    }

private:
    std::mutex FLock;
    std::condition_variable FAllThere;
    std::size_t FMissing;
};

}  // namespace

std::optional<TWorkerFailure> RunWorkers(std::size_t aWorkers, const TWorkerSteps& aSteps) {
    std::vector<std::exception_ptr> errors(aWorkers);
    std::atomic<bool> stop{false};
    const auto guarded = [&](std::size_t aWorker, const auto& aStep) {
        if (errors[aWorker]) return;
        try {
            aStep();
        } catch (...) {
            errors[aWorker] = std::current_exception();
            stop = true;
        }
    };
    if (aWorkers == 1) {
        guarded(0, [&] { aSteps.Prepare(0); });
        aSteps.AllPrepared();
        guarded(0, [&] { aSteps.Run(0, stop); });
    } else {
        TMeetingPoint prepared(aWorkers + 1);
        std::vector<std::jthread> threads;
        threads.reserve(aWorkers);
        try {
            for (std::size_t i = 0; i < aWorkers; ++i) {
                threads.emplace_back([&, i] {
                    guarded(i, [&] { aSteps.Prepare(i); });
                    prepared.ArriveAndWait();
                    guarded(i, [&] { aSteps.Run(i, stop); });
                });
            }
        } catch (...) {
            // A thread that cannot start: the started ones must not wait for it.
            stop = true;
            prepared.Leave(aWorkers - threads.size());
            prepared.ArriveAndWait();
            threads.clear();  // joins
            throw;
        }
        prepared.ArriveAndWait();
        aSteps.AllPrepared();
        threads.clear();  // joins
    }
    for (std::size_t i = 0; i < aWorkers; ++i)
        if (errors[i]) return TWorkerFailure{i, MessageOf(errors[i])};
    return std::nullopt;
}

}  // namespace tivrel::tools
