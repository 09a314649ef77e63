#pragma once

#include "solver/Level.h"

#include <string>
#include <vector>

namespace solver {

struct SolveResult {
    enum class Outcome { None, Unique, Multiple, Undecided, Invalid };

    Outcome outcome = Outcome::None;
    // No entry for None, the one solution for Unique, two different ones for Multiple; Undecided means
    // the effort limit was reached or the solve was stopped first, with whatever had been found by then;
    // Invalid means the puzzle was no puzzle at all, and `problem` says why.
    std::vector<Level> solutions;
    std::string problem;
    // Conflicts the SAT search learned from, over all rounds: a measure of how much guessing the
    // board takes.
    long effort = 0;
    // Closed loops that had to be cut before the answer was known.
    int loopsCut = 0;
    // Times a SAT search was run, by both searches where they take turns: once per solution found,
    // set of loops cut, corridor refuted or given up and turn ended, plus the last.
    long rounds = 0;
};

} // namespace solver
