#pragma once

#include "levelgen/HumanGrade.h"

#include <string>
#include <vector>

namespace levelgen {

// How the pages of the packs climb: a page is as hard as its median level (the packs write each
// page from easy to hard, so that is its middle level), and its name says the board size and the
// stage that median reaches on the deduction ladder.
class PageCurve {
public:
    // The middle of a page written from easy to hard.
    static constexpr int kMedianIndex = 15;
    // A search with more guesses than this is for experts.
    static constexpr int kToughGuesses = 20;

    // "Gentle" (forced moves) through "Easy", "Steady", "Tricky" (what-if) and "Tough" (a little
    // search) to "Expert".
    static const char* stage(const HumanGrade& median);

    // Orders pages by how hard they feel: the stage their median reaches first, then the board size
    // (the same deductions take longer on a bigger board), then how often the highest rung was used.
    // Within one size this is the order of HumanGrade::score.
    static long climbKey(const HumanGrade& median, int size);

    // The names of a pack's pages, from the board size and median grade of each: "7x7 Tricky", with
    // a number after the stage where the pack has several pages of one size and stage
    // ("5x5 Gentle 2").
    static std::vector<std::string> names(const std::vector<int>& sizes, const std::vector<HumanGrade>& medians);
};

} // namespace levelgen
