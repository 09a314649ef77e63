#pragma once

#include "levelgen/HumanGrade.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

namespace levelgen {

// Works a level out with a ladder of the deductions a person makes (see HumanGrade).
class HumanGrader {
public:
    // The level's ends are read; a level without a solution grades Unsolved.
    static HumanGrade grade(const Level& puzzle);
};

} // namespace levelgen
