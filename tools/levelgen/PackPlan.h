#pragma once

#include "levelgen/HumanGrade.h"

#include <cstdint>
#include <string>
#include <vector>

namespace levelgen {

// A run of pages of one board size inside a pack. The candidates drawn for it ramp in difficulty
// from low to high; every level placed in it needs at least `leastRung` of the deduction ladder.
struct PackSection {
    int size = 0;
    int pages = 0;
    int lowDifficulty = 0;
    int highDifficulty = 0;
    HumanGrade::Rung leastRung = HumanGrade::Forced;
};

// One level pack of the catalogue, as written to its line of the catalogue file.
struct PackPlan {
    std::string id;
    std::string color; // RRGGBB
    std::string name;
    std::string description;
    std::string prefix;
    bool progressive = false;
    uint64_t seed = 0;
    std::vector<PackSection> sections;

    std::string fileName() const { return id + ".txt"; }
};

} // namespace levelgen
