#include "ParsedLevel.h"

#include "levelgen/FlowTrade.h"
#include "levelgen/ParallelPipes.h"
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace levelgen;
using namespace solver;

TEST(FlowTrade, JoinsTwoFlowsToCutARunAndKeepsEveryRule) {
    // Flow 0 runs the whole top border; flows 1 and 2 meet end to end beneath it.
    Level level = parsed("6;0`0,1,2,3,4,5;1`6,7,8;2`9,10,11;3`12,13,14,15,16,17;4`18,19,20,21,22,23;"
                         "5`24,25,26,27,28,29;6`30,31,32,33,34,35");
    std::vector<Level> better = FlowTrade::improvements(level);
    ASSERT_FALSE(better.empty());
    double previous = -1e9;
    for (const Level& trade : better) {
        std::string text = LevelString::format(trade);
        EXPECT_EQ(trade.flows.size(), level.flows.size()) << text;
        EXPECT_EQ(LevelCheck::solutionProblem(trade), "") << text;
        EXPECT_EQ(LevelCheck::shippingProblem(trade), "") << text;
        EXPECT_TRUE(ParallelPipes::find(trade).empty()) << text;
        double score = FlowTrade::lookScore(trade);
        EXPECT_LT(score, FlowTrade::lookScore(level)) << text;
        EXPECT_GE(score, previous) << "best first";
        previous = score;
    }
    // Joining 1 and 2 frees colour 2 for the far half of the border run.
    Level expected = parsed("6;0`0,1,2;1`6,7,8,9,10,11;3`12,13,14,15,16,17;4`18,19,20,21,22,23;"
                            "5`24,25,26,27,28,29;6`30,31,32,33,34,35;2`3,4,5");
    EXPECT_TRUE(std::any_of(better.begin(), better.end(), [&](const Level& trade) {
        return LevelString::format(trade) == LevelString::format(expected);
    }));
}

TEST(FlowTrade, OffersOnlyTradesThatKeepTheRules) {
    // Two rows joined fill 2 x 2 blocks, and every cut on offer leaves a flow of two squares.
    EXPECT_TRUE(FlowTrade::improvements(parsed("3;0`0,1,2;1`3,4,5;2`6,7,8")).empty());
    // On four rows a join at the left border and a cut beside it turn two rows into Ls.
    std::vector<Level> better =
        FlowTrade::improvements(parsed("4;0`0,1,2,3;1`4,5,6,7;2`8,9,10,11;3`12,13,14,15"));
    ASSERT_FALSE(better.empty());
    EXPECT_EQ(LevelString::format(better[0]), "4;0`3,2,1;2`8,9,10,11;3`12,13,14,15;1`0,4,5,6,7");
}
