#include "ParsedLevel.h"
#include "ShippedAssets.h"

#include "levelgen/HumanGrader.h"

#include <gtest/gtest.h>

using namespace levelgen;

// One board per rung, each the first shipped board found to need that rung at most, and boards
// without a solution.
TEST(HumanGrader, GradesEachBoardByTheHighestRungItNeeds) {
    struct Case {
        const char* puzzle;
        HumanGrade::Rung rung;
    };
    const Case cases[] = {
        {"3;0,1,2;3,4,5;6,7,8", HumanGrade::Forced},
        {"6;0`5,15;1`35,27;2`4,7;3`6,3;4`26,33;5`29,12;6`30,25;7`19,24", HumanGrade::Forced},
        {"6;0`28,19;1`22,5;2`4,9;3`3,8;4`7,0;5`6,32;6`25,20;7`33,23", HumanGrade::DeadEnds},
        {"6;0`31,24;1`34,21;2`25,18;3`7,15;4`14,2;5`27,3;6`5,17;7`23,35", HumanGrade::Bottlenecks},
        {"7;0`43,35;1`34,48;2`36,44;3`15,9;4`19,39;5`29,12;6`24,6;7`3,14;8`28,16", HumanGrade::WhatIf},
        {"9;0`64,54;1`12,1;2`59,32;3`10,70;4`45,37;5`34,5;6`63,49;7`36,28;8`57,41;9`78,44;10`35,6",
         HumanGrade::Search},
        {"3;0,2;3,5", HumanGrade::Unsolved},
        {"5;7`0,4;3`20,24", HumanGrade::Unsolved}, // corner-to-corner paths leave the middle row to no one
    };
    for (const Case& c : cases) {
        HumanGrade grade = HumanGrader::grade(parsed(c.puzzle));
        EXPECT_EQ(grade.rung, c.rung) << c.puzzle << ": " << grade.text();
        if (c.rung != HumanGrade::Unsolved) {
            EXPECT_GT(grade.uses, 0) << c.puzzle;
        }
    }
}

// Every deduction must be sound: one that threw away the only solution would leave a shipped board
// unsolved. Run on every board of the three free packs, whatever rungs they need.
TEST(HumanGrader, SolvesEveryFreeLevel) {
    for (const char* pack : {"levels/pack_a.txt", "levels/pack_b.txt", "levels/pack_c.txt"}) {
        for (const std::string& line : shippedLines(pack)) {
            if (!line.empty()) {
                EXPECT_NE(HumanGrader::grade(parsed(line)).rung, HumanGrade::Unsolved) << line;
            }
        }
    }
}
