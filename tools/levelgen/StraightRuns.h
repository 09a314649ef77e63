#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <map>

namespace levelgen {

// Where the flows of a solved board run ruler-straight. Each pipe (two neighbouring squares of one
// flow, lower number first) is scored by how much straightness cutting the flow there would
// break: the shorter of the two straight stretches the cut leaves, doubled along the border, where
// long runs are what make a board look like a set of frames.
class StraightRuns {
public:
    explicit StraightRuns(const Level& solution);

    // 0 for a pipe that is no part of a run longer than `longerThan` squares (or no pipe at all).
    int score(Pipe pipe, int longerThan = 0) const;

private:
    struct Entry {
        int depth;
        int runLength;
        bool border;
    };

    std::map<Pipe, Entry> entries_;
};

} // namespace levelgen
