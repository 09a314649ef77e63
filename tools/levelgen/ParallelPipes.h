#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <utility>
#include <vector>

namespace levelgen {

// Two pipes of one flow that run side by side across a 2 x 2 block in the same direction give the
// board a second solution at once: join the two first squares and the two second squares instead,
// and the stretch between them is simply walked the other way. Finding these needs no solver.
class ParallelPipes {
public:
    // Every such pair of a whole solution, the earlier pipe along its flow first, each pipe's squares
    // in the order the flow runs through them.
    static std::vector<std::pair<Pipe, Pipe>> find(const Level& solution);
};

} // namespace levelgen
