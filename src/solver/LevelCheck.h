#pragma once

#include "solver/Level.h"

#include <string>

namespace solver {

// Checks on a level whose flows list whole pipes. Each returns the first problem found, or the
// empty text when there is none.
class LevelCheck {
public:
    static constexpr int kColorCount = 16;
    static constexpr int kMinFlowLength = 3;

    // What any puzzle handed to the solver must meet, whatever made it: a board of a size the
    // level strings allow, at least one flow, and every flow with two different ends on the board,
    // no square the end of two flows. Only the ends are checked.
    static std::string puzzleProblem(const Level& level);

    // The pipes join their ends through neighbouring squares and cover every square exactly once.
    static std::string solutionProblem(const Level& level);

    // What a shipped level must also meet: every pipe at least three squares, no 2 x 2 block of one
    // flow, colours from the palette with no colour used twice.
    static std::string shippingProblem(const Level& level);
};

} // namespace solver
