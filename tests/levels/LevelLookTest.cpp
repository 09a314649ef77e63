#include "ParsedLevel.h"

#include "levelgen/LevelLook.h"
#include "levelgen/LookReport.h"
#include "solver/LevelString.h"

#include <gtest/gtest.h>

using namespace levelgen;
using namespace solver;

namespace {

// Every row its own flow: the plainest board there is.
const char* const kStripes = "5;0`0,1,2,3,4;1`5,6,7,8,9;2`10,11,12,13,14;3`15,16,17,18,19;4`20,21,22,23,24";
// Worked out by hand below: flows 1 and 3 keep beside one neighbour all the way, flow 2 runs straight
// down the right edge, flow 5 bends twice in the bottom-left corner.
const char* const kBent = "5;0`0,1,2,3,8;1`4,9,14,19,24;2`5,6,7,12,17;3`13,18,23,22;4`10,15,20,21,16,11";

// Two outlines, one inside the other, round a small middle flow.
const char* const kNested = "6;0`3,2,1,0,6,12,18,24,30,31,32,33,34,35,29,23,17,11,5,4;"
                            "1`9,8,7,13,19,25,26,27,28,22,16,10;2`14,15,21,20";

} // namespace

TEST(LevelLook, MeasuresRunsTurnsFramesAndSpread) {
    struct Case {
        const char* level;
        LookMeasures expected;
    };
    const Case cases[] = {
        {kStripes, {1.0, 1.0, 10.0 / 16, 0.0, 1.0, 0.0}},
        {kBent, {1.0, 23.0 / 25, 12.0 / 16, 5.0 / 25, 2.0 / 5, 0.12649}},
    };
    for (const Case& c : cases) {
        LookMeasures look = LevelLook::measure(parsed(c.level));
        EXPECT_DOUBLE_EQ(look.longestRun, c.expected.longestRun) << c.level;
        EXPECT_DOUBLE_EQ(look.longRunShare, c.expected.longRunShare) << c.level;
        EXPECT_DOUBLE_EQ(look.edgeRunShare, c.expected.edgeRunShare) << c.level;
        EXPECT_DOUBLE_EQ(look.turnsPerSquare, c.expected.turnsPerSquare) << c.level;
        EXPECT_DOUBLE_EQ(look.frameShare, c.expected.frameShare) << c.level;
        EXPECT_NEAR(look.lengthSpread, c.expected.lengthSpread, 1e-4) << c.level;
    }
}

// Stripes are no outlines, however closely they follow each other; a straight run down the right
// edge fills a whole side.
TEST(LevelLook, TellsWholeSidesConcentricFramesAndParallelStripes) {
    struct Case {
        const char* level;
        bool wholeSide;
        bool concentricFrames;
        bool parallelStripes;
    };
    const Case cases[] = {
        {kStripes, true, false, true},
        {kBent, true, false, false},
        {kNested, true, true, false},
        {"3;0`0,1,2,5,8;1`3,4,7,6", true, false, false},
    };
    for (const Case& c : cases) {
        LookMeasures look = LevelLook::measure(parsed(c.level));
        EXPECT_EQ(look.wholeSide, c.wholeSide) << c.level;
        EXPECT_EQ(look.concentricFrames, c.concentricFrames) << c.level;
        EXPECT_EQ(look.parallelStripes, c.parallelStripes) << c.level;
    }
}

TEST(LookReport, AveragesPerSizeAndKeepsTheWorstRun) {
    LookReport report;
    report.add(parsed(kStripes));
    report.add(parsed(kBent));
    report.add(parsed("3;0`0,1,2,5,8;1`3,4,7,6"));
    std::string text = report.text();
    EXPECT_NE(text.find("\n   3      1   2.0  "), std::string::npos) << text;
    // Two 5 x 5 boards: frames (1 + 0.4) / 2, turns (0 + 0.2) / 2.
    // Both have a whole side, one has stripes.
    EXPECT_NE(
        text.find(
            "\n   5      2   5.0   1.00 1.00    0.96  0.69   0.10    0.70    0.06  1.00    0.00     0.50"),
        std::string::npos)
        << text;
}
