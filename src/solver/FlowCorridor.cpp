#include "solver/FlowCorridor.h"

#include "solver/RouteGuess.h"

#include <cadical.hpp>

#include <algorithm>
#include <cstdlib>

namespace solver {

FlowCorridor::FlowCorridor(const Level& puzzle, const FlowEncoding& encoding) : puzzle_(puzzle), encoding_(encoding) {
    if (puzzle.squareCount() >= kMinSquaresPerFlow * encoding.flowCount()) {
        startAttempt(0);
    }
}

void FlowCorridor::assumeIn(CaDiCaL::Solver& sat) const {
    for (int literal : assumptions_) {
        sat.assume(literal);
    }
}

void FlowCorridor::roundFailed(CaDiCaL::Solver& sat, bool refuted, long conflictsSoFar) {
    if (!refuted) {
        startAttempt(conflictsSoFar);
        return;
    }
    const size_t before = assumptions_.size();
    std::erase_if(assumptions_, [&sat](int literal) { return sat.failed(literal); });
    if (assumptions_.size() == before) {
        // Refuted without any assumption: the puzzle has no solution at all.
        assumptions_.clear();
        attempt_ = kAttempts;
    } else if (assumptions_.empty()) {
        startAttempt(conflictsSoFar);
    }
}

// Within kRadius squares of a square, the flows guessed there are the ones it may take.
void FlowCorridor::startAttempt(long conflictsSoFar) {
    assumptions_.clear();
    if (attempt_ >= kAttempts) {
        return;
    }
    RouteGuess guess(puzzle_, attempt_++);
    attemptEnd_ = conflictsSoFar + kConflictsPerAttempt;
    const Grid& grid = encoding_.grid();
    const int n = grid.size();
    std::vector<bool> nearby(encoding_.flowCount());
    for (int square = 0; square < grid.squareCount(); ++square) {
        std::fill(nearby.begin(), nearby.end(), false);
        bool anyGuess = false;
        for (int r = std::max(0, grid.row(square) - kRadius); r <= std::min(n - 1, grid.row(square) + kRadius); ++r) {
            int reach = kRadius - std::abs(r - grid.row(square));
            for (int c = std::max(0, grid.column(square) - reach); c <= std::min(n - 1, grid.column(square) + reach);
                 ++c) {
                int flow = guess.flowOf()[r * n + c];
                if (flow >= 0) {
                    nearby[flow] = true;
                    anyGuess = true;
                }
            }
        }
        for (int f = 0; anyGuess && f < encoding_.flowCount(); ++f) {
            if (!nearby[f]) {
                assumptions_.push_back(-encoding_.colorVariable(square, f));
            }
        }
    }
}

} // namespace solver
