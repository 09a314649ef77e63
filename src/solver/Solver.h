#pragma once

#include "solver/Level.h"
#include "solver/SolveLimit.h"
#include "solver/SolveResult.h"

namespace solver {

// Decides how many ways a puzzle can be filled. A solution is what the game accepts as a win: one
// pipe per pair joining its two ends, pipes never sharing a square, every square covered. Pipes may
// run alongside themselves. Only the ends (first and last square of each flow) and colours of the
// given level are read.
//
// Each call runs a search of its own, so calls may run on several threads at once. A screen that
// asks about a player's level runs the call on a worker thread with SolveLimit::kPlayerLevelEffort
// and a stop flag it sets when the player leaves, and reads Undecided as "could not tell".
class Solver {
public:
    // Past the limit, or once its stop flag is set, the answer is Undecided; a puzzle that fails
    // LevelCheck::puzzleProblem is Invalid.
    static SolveResult solve(const Level& puzzle, const SolveLimit& limit = {});

    // The same answer for the puzzle whose ends are those of `solution`, a whole solution: only a
    // second solution is searched for, starting near the known one, which is where alternatives
    // usually lie, and the known one is solutions[0]. When `solution` does not hold (see
    // LevelCheck::solutionProblem) this is solve() of its ends.
    static SolveResult solveKnowing(const Level& solution, const SolveLimit& limit = {});
};

} // namespace solver
