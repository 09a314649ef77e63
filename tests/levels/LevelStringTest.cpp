#include "solver/LevelString.h"

#include <gtest/gtest.h>

using namespace solver;

TEST(LevelString, ReadsImplicitAndExplicitColoursAndWritesExplicitOnes) {
    std::optional<Level> implicit = LevelString::parse("5;0,1,2,7;4,9,14,13,12");
    std::optional<Level> explicitForm = LevelString::parse("5,17,4;0`0,1,2,7;1`4,9,14,13,12");
    ASSERT_TRUE(implicit && explicitForm);
    EXPECT_EQ(LevelString::format(*implicit), "5;0`0,1,2,7;1`4,9,14,13,12");
    EXPECT_EQ(LevelString::format(*explicitForm), LevelString::format(*implicit));
    EXPECT_EQ(implicit->flows[1].firstEnd(), 4);
    EXPECT_EQ(implicit->flows[1].secondEnd(), 12);
}

TEST(LevelString, RejectsMalformedLevelsWithAReason) {
    const char* bad[] = {
        "",            // no size
        "x;0,1",       // size not a number
        "1;0,1",       // board too small
        "21;0,1",      // board too large
        "5",           // no flows
        "5;;0,1",      // empty flow item
        "5;0,1;",      // trailing separator gives an empty flow
        "5;0,25",      // square off the board
        "5;0,-1",      // sign is not a digit
        "5;0, 1",      // blank inside a number
        "5;3",         // one square is not two ends
        "5;3,4,3",     // both ends on one square
        "5;0,1;1,2",   // two ends on one square
        "5;a`0,1",     // colour not a number
        "5;1`2`0,1",   // two colour marks
        "5;0,1\r",     // carriage return left in the text
        "5;0,1234567", // too many digits to be a square
    };
    for (const char* text : bad) {
        std::string error;
        EXPECT_FALSE(LevelString::parse(text, &error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}
