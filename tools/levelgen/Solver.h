#pragma once

#include "levelgen/Level.h"
#include "levelgen/SolveResult.h"

namespace levelgen {

// Decides how many ways a puzzle can be filled. A solution is what the game accepts as a win: one
// pipe per pair joining its two ends, pipes never sharing a square, every square covered. Pipes may
// run alongside themselves. Only the ends (first and last square of each flow) and colours of the
// given level are read.
class Solver {
public:
    static constexpr long kNoLimit = -1;

    // With a limit, gives up after that many conflicts in all.
    static SolveResult solve(const Level& puzzle, long effortLimit = kNoLimit);
};

} // namespace levelgen
