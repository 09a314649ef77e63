#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <vector>

namespace levelgen {

// A board that already uses every flow it may have can still lose a long straight run or a frame
// (a flow shadowing its neighbour): join two flows whose ends meet somewhere else and spend the
// flow that frees on cutting the run. The squares and the number of flows stay; the ends change,
// so the result must be proven again.
class FlowTrade {
public:
    // Every such trade that leaves a shippable board with no twin pipes (which would give a second
    // solution at once) and looks better than the board by lookScore, best first. Each is a whole
    // solution; the piece cut off takes the colour of the flow that was joined to another.
    static std::vector<Level> improvements(const Level& solution);

    // Lower is better: straight runs, border runs and frames count against a board, turns for it.
    static double lookScore(const Level& solution);
};

} // namespace levelgen
