#pragma once

#include "solver/FlowEncoding.h"
#include "solver/Level.h"

#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace solver {

class RouteGuess;

// Finding a first solution is what stalls the SAT search on open boards of few long flows: guessing
// square by square, it pairs ends of different flows far more often than not and learns little from
// each failure. A corridor gives every flow only the squares next to a route guessed for it
// (RouteGuess), as assumptions: that rules out the far-fetched pairings, and a solution inside the
// corridor is usually found within a few dozen conflicts. When the assumptions turn out to be wrong
// the ones to blame are dropped; a guess refuted a few times over, or one that takes too long, is
// seldom worth more rounds, and the next attempt guesses other routes, keeping all that was learned.
// Each refutation drops only a few assumptions and takes far longer than its conflicts tell, so each
// counts against its attempt. After the last attempt the search goes on without assumptions; on a
// board with one solution or none that is where the answer comes from, so corridors are searched
// only in turns with a plain search (SearchRace). Assumptions never change the answer: whatever is
// found is a solution, and what is learned holds without them.
class FlowCorridor {
public:
    static constexpr int kAttempts = 1000;
    static constexpr long kConflictsPerAttempt = 300;
    // A guess refuted this many times gives way to the next attempt's.
    static constexpr int kRefutationsPerAttempt = 3;
    // Assuming the whole corridor again costs about as much time as this many conflicts.
    static constexpr long kConflictsPerRefutation = 20;

    // Needs an encoding with one-hot codes.
    FlowCorridor(const Level& puzzle, const FlowEncoding& encoding);

    // Whether the next round should be searched inside the corridor.
    bool open() const { return !assumptions_.empty(); }
    // Conflicts the round may take before this attempt is given up.
    long conflictsLeft(long conflictsSoFar) const { return attemptEnd_ - conflictsSoFar; }
    void assumeIn(CaDiCaL::Solver& sat) const;

    // After a round inside the corridor that found no model: on a refutation drop the assumptions
    // it rests on, otherwise (out of conflicts) or after too many refutations move on to the next
    // attempt.
    void roundFailed(CaDiCaL::Solver& sat, bool refuted, long conflictsSoFar);

private:
    void startAttempt(long conflictsSoFar);
    void giveUp();
    void ruleOutDistantFlows(const RouteGuess& guess, int square);

    const Level& puzzle_;
    const FlowEncoding& encoding_;
    int attempt_ = 0;
    int refutations_ = 0;
    long attemptEnd_ = 0;
    std::vector<int> assumptions_;
};

} // namespace solver
