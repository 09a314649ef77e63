#include "editor/UniquenessCheck.h"

#include "solver/SolveLimit.h"
#include "solver/Solver.h"

#include <utility>

UniquenessCheck::UniquenessCheck(solver::Level solution) : level(std::move(solution)) {
#ifndef VELOOP_NO_THREADS
    // Started last: every member the worker reads exists by now.
    worker = std::thread([this] { run(); });
#endif
}

UniquenessCheck::~UniquenessCheck() {
    stop.store(true, std::memory_order_relaxed);
    if (worker.joinable())
        worker.join();
}

void UniquenessCheck::run() {
    result = solver::Solver::solveKnowing(level, {solver::SolveLimit::kPlayerLevelEffort, &stop});
    done.store(true, std::memory_order_release);
}

std::optional<solver::SolveResult> UniquenessCheck::poll() {
#ifdef VELOOP_NO_THREADS
    // Without threads the search runs on the game thread, at the first poll after the save.
    if (!done.load(std::memory_order_acquire))
        run();
#endif
    if (!done.load(std::memory_order_acquire))
        return std::nullopt;
    return result;
}
