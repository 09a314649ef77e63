/*
 * Checks a level in three stages, each returning the first problem it finds as text, or an empty
 * string when there is none. The first looks at the board size and the flows' ends, the second at
 * whether the pipes cover the board step by step without overlap, the third at length, colours and
 * solid blocks. The later stages do not repeat the size check.
 */
#include "solver/LevelCheck.h"

#include "solver/Grid.h"
#include "solver/LevelString.h"

#include <vector>

namespace solver {
namespace {

// Flows are numbered from 1 in messages, while squares keep their numbering from 0.
std::string flowName(size_t index) {
    return "flow " + std::to_string(index + 1);
}

// Squares no flow covers stay -1, and those off the board are skipped. Where flows overlap, the
// later one owns the square.
std::vector<int> ownerOfSquares(const Level& level) {
    std::vector<int> owner(level.squareCount(), -1);
    for (size_t f = 0; f < level.flows.size(); ++f) {
        for (int square : level.flows[f].squares) {
            if (square >= 0 && square < level.squareCount()) {
                owner[square] = static_cast<int>(f);
            }
        }
    }
    return owner;
}

} // namespace

std::string LevelCheck::puzzleProblem(const Level& level) {
    // Comes first because the size fixes the length of the table of ends below.
    if (level.size < LevelString::kMinSize || level.size > LevelString::kMaxSize) {
        return "board size must be from " + std::to_string(LevelString::kMinSize) + " to " +
               std::to_string(LevelString::kMaxSize);
    }
    if (level.flows.empty()) {
        return "the level has no flows";
    }
    std::vector<bool> isEnd(level.squareCount(), false);
    for (size_t f = 0; f < level.flows.size(); ++f) {
        const std::vector<int>& squares = level.flows[f].squares;
        if (squares.size() < 2) {
            return flowName(f) + " needs two ends";
        }
        // Only the two ends are examined, so a puzzle that lists nothing between them passes as
        // well as a solved level.
        for (int end : {squares.front(), squares.back()}) {
            if (end < 0 || end >= level.squareCount()) {
                return flowName(f) + " has an end off the board";
            }
            if (isEnd[end]) {
                return "square " + std::to_string(end) + " is the end of two flows";
            }
            isEnd[end] = true;
        }
    }
    return "";
}

std::string LevelCheck::solutionProblem(const Level& level) {
    Grid grid(level.size);
    std::vector<bool> covered(level.squareCount(), false);
    for (size_t f = 0; f < level.flows.size(); ++f) {
        const std::vector<int>& squares = level.flows[f].squares;
        for (size_t i = 0; i < squares.size(); ++i) {
            int square = squares[i];
            if (square < 0 || square >= level.squareCount()) {
                return flowName(f) + " leaves the board";
            }
            // The table is shared by all flows, so this catches a flow crossing itself as well as
            // two flows meeting.
            if (covered[square]) {
                return "square " + std::to_string(square) + " is covered twice";
            }
            covered[square] = true;
            // The first square has no predecessor to compare with; the earlier square of each
            // later pair has already passed the board check.
            if (i > 0 && !grid.adjacent(squares[i - 1], square)) {
                return flowName(f) + " jumps from " + std::to_string(squares[i - 1]) + " to " +
                       std::to_string(square);
            }
        }
    }
    for (int square = 0; square < level.squareCount(); ++square) {
        if (!covered[square]) {
            return "square " + std::to_string(square) + " is not covered";
        }
    }
    return "";
}

std::string LevelCheck::shippingProblem(const Level& level) {
    std::vector<bool> colorUsed(kColorCount, false);
    for (size_t f = 0; f < level.flows.size(); ++f) {
        const Flow& flow = level.flows[f];
        if (static_cast<int>(flow.squares.size()) < kMinFlowLength) {
            return flowName(f) + " is shorter than " + std::to_string(kMinFlowLength) + " squares";
        }
        // Must precede the lookup in colorUsed, which the colour indexes directly.
        if (flow.color < 0 || flow.color >= kColorCount) {
            return flowName(f) + " has colour " + std::to_string(flow.color) + ", outside the palette";
        }
        if (colorUsed[flow.color]) {
            return "colour " + std::to_string(flow.color) + " is used twice";
        }
        colorUsed[flow.color] = true;
    }
    std::vector<int> owner = ownerOfSquares(level);
    int n = level.size;
    // Stopping one row and one column short keeps all four squares on the board: at size 5, the
    // block at square 6 is 6, 7, 11 and 12.
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            int s = r * n + c;
            int o = owner[s];
            // Without the test for a real owner, four uncovered squares would match each other as
            // -1.
            if (o >= 0 && owner[s + 1] == o && owner[s + n] == o && owner[s + n + 1] == o) {
                return flowName(o) + " fills the 2 x 2 block at square " + std::to_string(s);
            }
        }
    }
    return "";
}

} // namespace solver
