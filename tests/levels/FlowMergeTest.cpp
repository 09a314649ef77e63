/*
 * Checks on one generated board that each merge offered for it takes exactly one flow away and
 * leaves a complete, shippable board. The board and the random stream are seeded with fixed
 * numbers, so a failure repeats.
 */
#include "levelgen/FlowMerge.h"
#include "levelgen/Generator.h"
#include "levelgen/LevelLook.h"
#include "levelgen/ParallelPipes.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace levelgen;
using namespace solver;

// Generated boards at the lowest difficulty keep all their flows, so they offer merges of every kind.
TEST(FlowMerge, JoinsFlowsWhoseEndsMeetAndKeepsEveryRule) {
    std::optional<GeneratedLevel> made = Generator::generate(7, 3, Generator::kMinDifficulty);
    ASSERT_TRUE(made);
    const Level& level = made->level;
    Rng rng(7);
    std::vector<Level> merges = FlowMerge::merges(level, rng);
    ASSERT_FALSE(merges.empty());
    std::vector<int> squares;
    for (const Flow& flow : level.flows) {
        squares.insert(squares.end(), flow.squares.begin(), flow.squares.end());
    }
    // Merging can change the order in which squares are listed, so both lists are sorted before
    // they are compared. Duplicates are kept, so a merge that lost square 8 or listed it twice
    // would differ from the original.
    std::sort(squares.begin(), squares.end());
    for (const Level& merged : merges) {
        std::string text = LevelString::format(merged);
        EXPECT_EQ(merged.flows.size() + 1, level.flows.size()) << text;
        EXPECT_EQ(LevelCheck::solutionProblem(merged), "") << text;
        EXPECT_EQ(LevelCheck::shippingProblem(merged), "") << text;
        EXPECT_TRUE(ParallelPipes::find(merged).empty()) << text;
        EXPECT_FALSE(LevelLook::measure(merged).dull()) << text;
        std::vector<int> covered;
        for (const Flow& flow : merged.flows) {
            covered.insert(covered.end(), flow.squares.begin(), flow.squares.end());
        }
        std::sort(covered.begin(), covered.end());
        EXPECT_EQ(covered, squares) << text;
    }
}
