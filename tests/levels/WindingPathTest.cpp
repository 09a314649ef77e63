#include "ParsedLevel.h"

#include "levelgen/ParallelPipes.h"
#include "levelgen/StraightRuns.h"
#include "levelgen/WindingPath.h"
#include "solver/Grid.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

#include <set>

using namespace levelgen;
using namespace solver;

namespace {

bool holdsWholeBlock(const Grid& grid, const std::vector<int>& piece) {
    std::set<int> squares(piece.begin(), piece.end());
    int n = grid.size();
    for (int corner : piece) {
        if (grid.row(corner) + 1 < n && grid.column(corner) + 1 < n && squares.count(corner + 1) &&
            squares.count(corner + n) && squares.count(corner + n + 1)) {
            return true;
        }
    }
    return false;
}

} // namespace

TEST(WindingPath, VisitsEverySquareOnceAndCutsIntoShippablePieces) {
    for (int size : {5, 9, 14}) {
        for (uint64_t seed : {1, 2, 3}) {
            Rng rng(seed);
            WindingPath path(size, rng, 30);
            Level whole{size, {{0, path.squares()}}};
            ASSERT_EQ(LevelCheck::solutionProblem(whole), "") << size << " " << seed;
            for (int s = 0; s < size * size; ++s) {
                EXPECT_EQ(path.squares()[path.positions()[s]], s);
            }
            std::optional<std::vector<std::vector<int>>> pieces = path.cut(size * size / 5, 3, rng);
            ASSERT_TRUE(pieces) << size << " " << seed;
            std::vector<int> joined;
            Grid grid(size);
            for (const std::vector<int>& piece : *pieces) {
                EXPECT_GE(piece.size(), 3u);
                EXPECT_FALSE(holdsWholeBlock(grid, piece)) << size << " " << seed;
                joined.insert(joined.end(), piece.begin(), piece.end());
            }
            EXPECT_EQ(joined, path.squares());
        }
    }
}

// Hairpins force cuts, so a board short of flows keeps them rare; the snake it starts from has one
// at every row end.
TEST(WindingPath, KeepsHairpinsRareWhenAskedTo) {
    Rng free(9);
    Rng sparing(9);
    WindingPath winding(12, free, 30, 100);
    WindingPath tight(12, sparing, 30, 10);
    EXPECT_EQ(WindingPath(12, free, 0).hairpinCount(), 11);
    EXPECT_LT(tight.hairpinCount() * 2, winding.hairpinCount());
}

TEST(ParallelPipes, FindsTwinPipesThatRunTheSameWay) {
    struct Case {
        const char* solution;
        size_t pairs;
    };
    const Case cases[] = {
        {"3;0`0,1,2,5,8,7,6,3,4", 1},     // spiral: 0-1 and 3-4 both run right
        {"3;0`0,3,6,7,8,5,2,1,4", 1},     // the same walked the other way round
        {"3;0`0,1,2,5,4,3,6,7,8", 0},     // snake: every twin runs back
        {"3;0`0,1,2;1`3,4,5;2`6,7,8", 0}, // side by side, but different flows
    };
    for (const Case& c : cases) {
        Level level = parsed(c.solution);
        ASSERT_EQ(LevelCheck::solutionProblem(level), "") << c.solution;
        std::vector<std::pair<Pipe, Pipe>> pairs = ParallelPipes::find(level);
        EXPECT_EQ(pairs.size(), c.pairs) << c.solution;
        if (!pairs.empty()) {
            // The pair stands for a real second solution.
            EXPECT_EQ(Solver::solveKnowing(level).outcome, SolveResult::Outcome::Multiple) << c.solution;
        }
    }
}

TEST(StraightRuns, ScoresPipesByTheStraightnessACutBreaks) {
    // Flow 0 runs along the top border, flow 1 bends once in the middle of the board.
    Level level = parsed("5;0`0,1,2,3,4;1`5,6,7,8,9,14,13,12,11,10;2`15,16,17,18,19,24,23,22,21,20");
    StraightRuns runs(level);
    struct Case {
        Pipe pipe;
        int longerThan;
        int score;
    };
    const Case cases[] = {
        {{1, 2}, 0, 2 * 2},                 // two squares either side, doubled on the border
        {{0, 1}, 0, 1 * 2}, {{6, 7}, 0, 2}, // inside the board: 5..9 is a run of five
        {{9, 14}, 0, 2},                    // the turn down the right border is a run of two
        {{9, 14}, 2, 0},                    // too short a run
        {{7, 12}, 0, 0},                    // no pipe
    };
    for (const Case& c : cases) {
        EXPECT_EQ(runs.score(c.pipe, c.longerThan), c.score) << c.pipe.first << "-" << c.pipe.second;
    }
}
