#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <cstdint>

namespace levelgen {

// Puzzles the SAT search finds hardest: a path through every square, wound at random, cut into a
// few long flows of which only the ends are kept. Most of the board is left for the flows to wander
// over, and most such puzzles have many solutions; they serve to measure and check the solver, not
// to play.
class FewLongFlows {
public:
    static Level make(int size, int flows, uint64_t seed);
};

} // namespace levelgen
