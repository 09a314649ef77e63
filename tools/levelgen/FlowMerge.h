#pragma once

#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <vector>

namespace levelgen {

// Fewer, longer flows leave a player more to work out: two flows whose ends meet can become one
// that runs through both. The squares stay covered; the board loses a pair of ends, so the result
// must be proven again.
class FlowMerge {
public:
    // Every such merge that leaves a shippable board with no twin pipes (which would give a second
    // solution at once) and no dull look (LookMeasures::dull), in an order drawn from `rng`. Each is a whole solution; the merged flow
    // keeps the colour of the first of the two.
    static std::vector<Level> merges(const Level& solution, Rng& rng);
};

} // namespace levelgen
