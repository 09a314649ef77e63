#pragma once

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
    // One number that orders grades: the rung first, then its uses (never as many as this).
    static constexpr long kUsesPerRung = 1000000;
    long score() const { return static_cast<long>(rung) * kUsesPerRung + uses; }
    std::string text() const;
};

} // namespace levelgen
