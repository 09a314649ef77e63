#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <string>

namespace levelgen {

// How hard a level feels: it is worked out with a ladder of the deductions a person makes, always
// the plainest that still teaches something, and graded by the highest rung it needed and how many
// times that rung was used. Search, guessing and backing out, is only the last rung.
struct HumanGrade {
    enum Rung { Forced, DeadEnds, Bottlenecks, WhatIf, Search, Unsolved };
    static constexpr int kRungs = 5;

    Rung rung = Forced;
    int uses = 0;

    static const char* name(Rung rung);
    // One number that orders grades: the rung first, then its uses.
    long score() const { return static_cast<long>(rung) * 100000 + uses; }
    std::string text() const;
};

class HumanGrader {
public:
    // The level's ends are read; a level without a solution grades Unsolved.
    static HumanGrade grade(const Level& puzzle);
};

} // namespace levelgen
