#pragma once

#include "levelgen/HumanGrade.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

namespace levelgen {

// Works a level out with a ladder of the deductions a person makes (see HumanGrade).
class HumanGrader {
public:
    // Guessing deeper than this is no longer what a person does; such a level grades Unsolved.
    static constexpr int kMaxSearchBranches = 100000;

    // The level's ends are read; a level without a solution grades Unsolved, and so does one that
    // needs more than `maxSearchBranches` guesses.
    static HumanGrade grade(const Level& puzzle, int maxSearchBranches = kMaxSearchBranches);
};

} // namespace levelgen
