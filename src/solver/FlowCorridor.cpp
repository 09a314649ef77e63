/*
 * Turns a guessed set of routes into solver assumptions that keep distant flows off each square.
 * The caller assumes them before a round and reports a failed round back, which either thins the
 * assumptions out or replaces them with those of the next guess. An empty list means the corridor
 * is closed.
 */
#include "solver/FlowCorridor.h"

#include "solver/RouteGuess.h"

#include <cadical.hpp>

#include <algorithm>

namespace solver {

FlowCorridor::FlowCorridor(const Level& puzzle, const FlowEncoding& encoding)
    : puzzle_(puzzle), encoding_(encoding) {
    startAttempt(0);
}

void FlowCorridor::assumeIn(CaDiCaL::Solver& sat) const {
    for (int literal : assumptions_) {
        sat.assume(literal);
    }
}

void FlowCorridor::roundFailed(CaDiCaL::Solver& sat, bool refuted, long conflictsSoFar) {
    // Only refutations are counted; a round that ran out of conflicts moves on at once.
    if (!refuted || ++refutations_ >= kRefutationsPerAttempt) {
        startAttempt(conflictsSoFar);
        return;
    }
    // An attempt begun at 0 conflicts ends at 300, after two refutations at 260.
    attemptEnd_ -= kConflictsPerRefutation;
    const size_t before = assumptions_.size();
    // The solver can name failed assumptions only until it is changed or given new ones, so they
    // are dropped here.
    std::erase_if(assumptions_, [&sat](int literal) { return sat.failed(literal); });
    if (assumptions_.size() == before) {
        // Refuted without any assumption: the puzzle has no solution at all.
        giveUp();
    } else if (assumptions_.empty()) {
        startAttempt(conflictsSoFar);
    }
}

void FlowCorridor::giveUp() {
    assumptions_.clear();
    // Makes any later startAttempt return with the list still empty.
    attempt_ = kAttempts;
}

void FlowCorridor::startAttempt(long conflictsSoFar) {
    assumptions_.clear();
    if (attempt_ >= kAttempts) {
        return;
    }
    RouteGuess guess(puzzle_, attempt_++);
    attemptEnd_ = conflictsSoFar + kConflictsPerAttempt;
    refutations_ = 0;
    for (int square = 0; square < encoding_.grid().squareCount(); ++square) {
        ruleOutDistantFlows(guess, square);
    }
}

// A square may take the flows guessed on it and on its neighbours: one square of play on either
// side of every border between guessed flows.
void FlowCorridor::ruleOutDistantFlows(const RouteGuess& guess, int square) {
    std::vector<bool> nearby(encoding_.flowCount(), false);
    bool anyGuess = false;
    auto markGuess = [&](int at) {
        if (at >= 0 && guess.flowOf()[at] >= 0) {
            nearby[guess.flowOf()[at]] = true;
            anyGuess = true;
        }
    };
    markGuess(square);
    for (int next : encoding_.grid().neighbours(square)) {
        markGuess(next);
    }
    // With no guess nearby the square stays unrestricted; otherwise every flow would be ruled out
    // there.
    for (int f = 0; anyGuess && f < encoding_.flowCount(); ++f) {
        if (!nearby[f]) {
            assumptions_.push_back(encoding_.notFlowLiteral(square, f));
        }
    }
}

} // namespace solver
