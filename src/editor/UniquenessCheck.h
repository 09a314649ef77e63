#pragma once

#include "solver/Level.h"
#include "solver/SolveResult.h"

#include <atomic>
#include <optional>
#include <thread>

// Asks the solver, on a thread of its own, how many solutions a saved level has, so that a hard
// board never holds up a frame. The worker only computes: the game thread polls for the answer and
// reads it once the worker has handed it over. Destroying the check stops the search and joins the
// worker, which answers a stop within a few milliseconds. A build without threads (VELOOP_NO_THREADS,
// the browser's) runs the search on the game thread at the first poll instead.
class UniquenessCheck {
public:
    // `solution` is the level with its whole pipes: the search starts from it and looks for another.
    explicit UniquenessCheck(solver::Level solution);
    ~UniquenessCheck();
    UniquenessCheck(const UniquenessCheck&) = delete;
    UniquenessCheck& operator=(const UniquenessCheck&) = delete;

    // The answer once the worker is done, nothing before.
    std::optional<solver::SolveResult> poll();

private:
    void run();

    solver::Level level;
    solver::SolveResult result;
    std::atomic<bool> stop{false};
    // Set by the worker after it has written `result`, which the game thread reads only after.
    std::atomic<bool> done{false};
    std::thread worker;
};
