/*
 * Generates boards across sizes, seeds and difficulties and holds them against the rule checker,
 * for paths and shipping, and the solver, for uniqueness. Boards are compared as formatted text,
 * so flow order, colours and the direction of each path count as well as the squares covered. One
 * test feeds the rule checker hand-written boards, since the generator tests rely on its verdicts.
 */
#include "levelgen/Generator.h"
#include "levelgen/FlowTrade.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <gtest/gtest.h>

using namespace levelgen;
using namespace solver;

TEST(Generator, MakesShippableLevelsWithExactlyOneSolution) {
    for (int size : {5, 7, 10, 13, 14}) {
        for (int difficulty : {0, 100}) {
            std::optional<GeneratedLevel> made = Generator::generate(size, 42, difficulty);
            ASSERT_TRUE(made) << size;
            const Level& level = made->level;
            EXPECT_EQ(level.size, size);
            EXPECT_EQ(LevelCheck::solutionProblem(level), "");
            EXPECT_EQ(LevelCheck::shippingProblem(level), "");
            int flows = static_cast<int>(level.flows.size());
            EXPECT_GE(flows, Generator::minFlows(size));
            EXPECT_LE(flows, Generator::maxFlows(size));
            SolveResult result = Solver::solve(level);
            // ASSERT ends the test here because solutions[0] is read next, and a result without a
            // solution would leave nothing to read.
            ASSERT_EQ(result.outcome, SolveResult::Outcome::Unique) << LevelString::format(level);
            EXPECT_EQ(LevelString::format(result.solutions[0]), LevelString::format(level));
        }
    }
}

TEST(Generator, SameSeedSameLevelOtherSeedOtherLevel) {
    std::optional<GeneratedLevel> a = Generator::generate(8, 5, 50);
    std::optional<GeneratedLevel> b = Generator::generate(8, 5, 50);
    std::optional<GeneratedLevel> c = Generator::generate(8, 6, 50);
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(LevelString::format(a->level), LevelString::format(b->level));
    EXPECT_EQ(a->grade, b->grade);
    EXPECT_NE(LevelString::format(a->level), LevelString::format(c->level));
}

// Harder boards merge flows once they have one solution.
TEST(Generator, HarderBoardsHaveFewerLongerFlows) {
    for (int size : {6, 8}) {
        size_t gentle = 0;
        size_t hard = 0;
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            std::optional<GeneratedLevel> a = Generator::generate(size, seed, Generator::kMinDifficulty);
            std::optional<GeneratedLevel> b = Generator::generate(size, seed, Generator::kMaxDifficulty);
            ASSERT_TRUE(a && b) << size << " " << seed;
            gentle += a->level.flows.size();
            hard += b->level.flows.size();
        }
        // The counts are summed over six seeds, so one board that hardly merges does not decide
        // the test. The margin asks for more than one flow fewer per board on average: with gentle
        // at 50, hard may be 43 at most.
        EXPECT_LT(hard + 6, gentle) << size;
    }
}

TEST(LevelCheck, FindsBrokenSolutionsAndUnshippableLevels) {
    struct Case {
        const char* level;
        bool solutionOk;
        bool shippable;
    };
    // In the last row flow 0 runs 0, 3, 4, 1 before 2 and so covers a 2 x 2 block; its solution is
    // valid all the same, and only the shipping check turns it down.
    const Case cases[] = {
        {"3;0`0,1,2;1`3,4,5;2`6,7,8", true, true},
        {"3;0`0,1,2;1`3,4,5;2`6,7", false, false},   // square 8 uncovered, flow too short
        {"3;0`0,1,2;1`3,4,5;2`6,8,7", false, true},  // jump from 6 to 8
        {"3;0`0,1,2;1`3,4,1;2`6,7,8", false, true},  // square 1 twice
        {"3;0`0,1,2;0`3,4,5;2`6,7,8", true, false},  // colour used twice
        {"3;0`0,1,2;1`3,4,5;16`6,7,8", true, false}, // colour outside the palette
        {"3;0`0,3,4,1,2;1`6,7,8,5", true, false},    // flow 1 fills the block 0,1,3,4
    };
    for (const Case& c : cases) {
        std::optional<Level> level = LevelString::parse(c.level);
        // Parsing has to succeed for the broken rows too. It refuses two ends on one square, so
        // the row with square 1 twice has it as the end of flow 1 and the middle of flow 0.
        ASSERT_TRUE(level) << c.level;
        EXPECT_EQ(LevelCheck::solutionProblem(*level).empty(), c.solutionOk) << c.level;
        // Shipping rules are only asked about boards whose solution holds, so the last column is
        // not read for the other rows.
        if (c.solutionOk) {
            EXPECT_EQ(LevelCheck::shippingProblem(*level).empty(), c.shippable) << c.level;
        }
    }
}

// Trades only ever replace a board with a better-looking one and draw nothing at random, so a
// larger budget continues where the smaller one stopped: never a worse look, the rules all kept.
// Merges, which follow the trades and serve difficulty instead, are left out of the comparison.
TEST(Generator, PackSettingsSpendMoreOnLooksOfTheBiggestBoards) {
    GeneratorSettings quickTrades = GeneratorSettings::quick();
    GeneratorSettings packTrades = GeneratorSettings::packQuality();
    quickTrades.mergeProofs = packTrades.mergeProofs = 0;
    int improved = 0;
    for (int size : {13, 14}) {
        for (uint64_t seed : {1, 2, 3}) {
            std::optional<GeneratedLevel> quick = Generator::generate(size, seed, 50, quickTrades);
            std::optional<GeneratedLevel> pack = Generator::generate(size, seed, 50, packTrades);
            ASSERT_TRUE(quick && pack) << size << " " << seed;
            const Level& level = pack->level;
            std::string text = LevelString::format(level);
            EXPECT_EQ(LevelCheck::shippingProblem(level), "") << text;
            SolveResult result = Solver::solve(level);
            ASSERT_EQ(result.outcome, SolveResult::Outcome::Unique) << text;
            EXPECT_EQ(LevelString::format(result.solutions[0]), text);
            double quickScore = FlowTrade::lookScore(quick->level);
            double packScore = FlowTrade::lookScore(level);
            EXPECT_LE(packScore, quickScore) << text;
            improved += packScore < quickScore ? 1 : 0;
        }
    }
    // A lower score is the better look and equal scores pass the check above, so at least one of
    // the six boards must be strictly better to show that the larger budget has an effect.
    EXPECT_GT(improved, 0);
}
