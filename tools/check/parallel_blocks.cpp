#include "tools/check/parallel_blocks.h"

#include <exception>
#include <latch>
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
        std::latch prepared(static_cast<std::ptrdiff_t>(aWorkers) + 1);
        std::vector<std::jthread> threads;
        threads.reserve(aWorkers);
        try {
            for (std::size_t i = 0; i < aWorkers; ++i) {
                threads.emplace_back([&, i] {
                    guarded(i, [&] { aSteps.Prepare(i); });
                    prepared.arrive_and_wait();
                    guarded(i, [&] { aSteps.Run(i, stop); });
                });
            }
        } catch (...) {
            // A thread that cannot start: the started ones must not wait for it.
            stop = true;
            prepared.count_down(static_cast<std::ptrdiff_t>(aWorkers - threads.size()));
            prepared.arrive_and_wait();
            threads.clear();  // joins
            throw;
        }
        prepared.arrive_and_wait();
        aSteps.AllPrepared();
        threads.clear();  // joins
    }
    for (std::size_t i = 0; i < aWorkers; ++i)
        if (errors[i]) return TWorkerFailure{i, MessageOf(errors[i])};
    return std::nullopt;
}

}  // namespace tivrel::tools
