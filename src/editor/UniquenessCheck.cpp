#include "editor/UniquenessCheck.h"

#include "solver/SolveLimit.h"
#include "solver/Solver.h"

#include <utility>

UniquenessCheck::UniquenessCheck(solver::Level solution) : level(std::move(solution)) {
    // Started last: every member the worker reads exists by now.
    worker = std::thread([this] { run(); });
}

UniquenessCheck::~UniquenessCheck() {
    stop.store(true, std::memory_order_relaxed);
    worker.join();
}

void UniquenessCheck::run() {
    result = solver::Solver::solveKnowing(level, {solver::SolveLimit::kPlayerLevelEffort, &stop});
    done.store(true, std::memory_order_release);
}

std::optional<solver::SolveResult> UniquenessCheck::poll() {
    if (!done.load(std::memory_order_acquire))
        return std::nullopt;
    return result;
}
