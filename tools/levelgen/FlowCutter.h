#pragma once

#include "levelgen/PathCover.h"
#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <optional>
#include <vector>

namespace levelgen {

class StraightRuns;

// Cuts flows of a candidate board. Every cut keeps the board's own solution and can only take
// others away: a solution of the cut board, with the cut pipe put back, solves the board as it
// was. Where there is a choice, the cut goes where it breaks the longest straight run.
class FlowCutter {
public:
    FlowCutter(PathCover& cover, Rng& rng) : cover_(cover), rng_(rng) {}

    // Removes `other`, a second solution of the board whose solution is `ours`, by cutting a pipe
    // that `other` does not use. Where the two differ in several separate places, each place
    // usually is a choice of its own, so each gets a cut while there are fewer than maxPaths flows.
    bool cutAwayAlternative(const Level& ours, const Level& other, int maxPaths);

    // Cuts one pair of parallel pipes (see ParallelPipes). Nothing when there is none; otherwise
    // whether the cut could be made.
    std::optional<bool> cutParallelPipes(const Level& ours);

    // On a board with one solution: cuts long straight runs (longer than half the board) until
    // there are maxPaths flows or no such run can be cut.
    void breakLongRuns(int maxPaths);

private:
    bool splitAtStraightest(std::vector<Pipe> candidates, const StraightRuns& runs, int longerThan);

    PathCover& cover_;
    Rng& rng_;
};

} // namespace levelgen
