/*
 * Pins down the text form of a level as MyGame reads and writes it: the board size, then the flows
 * separated by semicolons, with an optional colour before a backtick and the squares separated by
 * commas. The tests load strings and inspect the resulting flows, history and error text, and
 * compare what GetLevelString writes back. The constructor flag matters throughout: true gives an
 * editor game, whose flows are drawn on loading, false a play game, whose flows start empty.
 */
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Squares = std::vector<int>;

// Without a colour a flow takes its position counted from 0, so the second flow has colour 1
// although its number is 2. Written back, the colour is spelled out in both cases.
TEST(LevelString, ImplicitAndExplicitColoursLoadTheSameFlows) {
    for (const char* level : {"5;0,1,2,7;4,9,14,13,12", "5;0`0,1,2,7;1`4,9,14,13,12"}) {
        MyGame game(true);
        ASSERT_TRUE(game.LoadGame(level)) << game.lastError();
        EXPECT_EQ(game.rows, 5);
        EXPECT_EQ(game.columns, 5);
        ASSERT_EQ(game.paths.size(), 2u);
        const MyPath& second = *game.paths[1];
        EXPECT_EQ(second.number, 2);
        EXPECT_EQ(second.color, 1);
        EXPECT_EQ(second.endA, 4);
        EXPECT_EQ(second.endB, 12);
        EXPECT_EQ(second.solution, (Squares{4, 9, 14, 13, 12}));
        EXPECT_EQ(game.GetLevelString(), "5;0`0,1,2,7;1`4,9,14,13,12");
        // Loading leaves one snapshot, and historyPos is 1, one past that snapshot's index.
        EXPECT_EQ(game.history.size(), 1u);
        EXPECT_EQ(game.historyPos, 1);
    }
}

TEST(LevelString, EditorRoundTripDropsExtraSizeFieldsAndKeepsColours) {
    MyGame game(true);
    // Of the three size fields the first is kept, and the carriage return of a Windows line ending
    // after the last square is tolerated.
    ASSERT_TRUE(game.LoadGame("6,17,4;7`0,1;3`35,34,33\r"));
    EXPECT_EQ(game.rows, 6);
    EXPECT_EQ(game.GetLevelString(), "6;7`0,1;3`35,34,33");
    MyGame again(true);
    ASSERT_TRUE(again.LoadGame(game.GetLevelString()));
    EXPECT_EQ(again.GetLevelString(), game.GetLevelString());
}

TEST(LevelString, PlayModeStartsWithNothingDrawn) {
    MyGame play(false);
    ASSERT_TRUE(play.LoadGame("5;0,1,2,7;12"));
    const MyPath& flow = *play.paths[0];
    EXPECT_TRUE(flow.squares.empty());
    EXPECT_FALSE(flow.IsComplete());
    EXPECT_FALSE(flow.MatchesSolution());
    // A flow of one square has that square as both of its ends.
    EXPECT_EQ(play.paths[1]->endA, 12);
    EXPECT_EQ(play.paths[1]->endB, 12);
    // The string is written from the drawn squares, not the solution, so an unplayed level gives
    // flows with a colour and no squares.
    EXPECT_EQ(play.GetLevelString(), "5;0`;1`");

    MyGame editor(true);
    ASSERT_TRUE(editor.LoadGame("5;0,1,2,7;12"));
    EXPECT_TRUE(editor.paths[0]->IsComplete());
    EXPECT_TRUE(editor.paths[0]->MatchesSolution());
}

TEST(LevelString, RejectsMalformedLevelsAndLeavesTheBoardEmpty) {
    struct Case {
        const char* level;
        const char* reasonPart;
    };
    // Colours run from 0 to 15, which also limits flows without a colour: the 17th would get
    // colour 16. An empty flow between separators is an error, and a size too large for an int is
    // reported like any other bad size.
    const Case cases[] = {
        {"", "size"},
        {";0,1", "size"},
        {"1;0", "board size"},
        {"31;0,1", "board size"},
        {"x;0,1", "board size"},
        {"5", "no flows"},
        {"5;", "no flows"},
        {"5;0,1;;3,4", "flow 2: no squares"},
        {"5;0,1;`", "flow 2: no squares"},
        {"5;0,1,25", "off the board"},
        {"5;0,-1", "off the board"},
        {"5;0,1;1,2", "already used"},
        {"5;0,1,0", "already used"},
        {"5;16`0,1", "palette"},
        {"5;-1`0,1", "palette"},
        {"5;0;1;2;3;4;5;6;7;8;9;10;11;12;13;14;15;16", "flow 17: colour 16"},
        {"99999999999;0,1", "board size"},
    };
    for (const Case& c : cases) {
        MyGame game(false);
        EXPECT_FALSE(game.LoadGame(c.level)) << c.level;
        EXPECT_NE(game.lastError().find(c.reasonPart), std::string::npos)
            << c.level << " gave: " << game.lastError();
        // After a failed load nothing of the level may remain, not even flows read before the
        // faulty one, and touches and undo must be refused.
        EXPECT_TRUE(game.paths.empty()) << c.level;
        EXPECT_EQ(game.rows, 0) << c.level;
        EXPECT_FALSE(game.TouchDown(0)) << c.level;
        EXPECT_FALSE(game.CanUndo()) << c.level;
    }
}

TEST(LevelString, ReloadingAfterAnInvalidLevelWorksAndClearsTheError) {
    MyGame game(false);
    ASSERT_FALSE(game.LoadGame("5;0,1;1"));
    ASSERT_TRUE(game.LoadGame("5;0,1;3,4"));
    EXPECT_TRUE(game.lastError().empty());
    EXPECT_EQ(game.paths.size(), 2u);
}

TEST(LevelString, LenientNumbersAndOptionalTrailingSeparators) {
    MyGame game(false);
    // Spaces around numbers are skipped, "2x" reads as 2, and a semicolon at the very end doesn't
    // start an empty flow.
    ASSERT_TRUE(game.LoadGame(" 5 ;0, 1,2x;3`4,9;"));
    ASSERT_EQ(game.paths.size(), 2u);
    EXPECT_EQ(game.paths[0]->solution, (Squares{0, 1, 2}));
    EXPECT_EQ(game.paths[1]->color, 3);
}

TEST(LevelString, SquareNumberingRunsRowByRowFromTheTopLeft) {
    MyGame game(false);
    game.InitGame(5, 5);
    EXPECT_EQ(game.SquareNoToPoint(4), (GridPoint{4, 0}));
    EXPECT_EQ(game.SquareNoToPoint(24), (GridPoint{4, 4}));
    // A square's number is x + y * columns, here 2 + 1 * 5 = 7.
    EXPECT_EQ(game.SquareNoToPoint(7), (GridPoint{2, 1}));
    EXPECT_EQ(game.XYToSquareNo(2, 1), 7);
    EXPECT_EQ(game.PointToSquareNo({4, 4}), 24);
}

TEST(LevelString, InitGameGivesAnEmptyEditorBoardWithOneSnapshot) {
    MyGame game(true);
    ASSERT_TRUE(game.LoadGame("5;0,1,2;3,4"));
    // InitGame removes the flows, so a pointer left to one of them would dangle; it must be
    // cleared too.
    game.lastMovedPath = game.paths[0].get();
    game.InitGame(7, 7);
    EXPECT_EQ(game.rows, 7);
    EXPECT_EQ(game.columns, 7);
    EXPECT_TRUE(game.paths.empty());
    EXPECT_EQ(game.lastMovedPath, nullptr);
    EXPECT_EQ(game.history.size(), 1u);
    EXPECT_EQ(game.history[0].size(), 0u);
    EXPECT_EQ(game.historyPos, 1);
    EXPECT_EQ(game.GetLevelString(), "7");
}

TEST(LevelString, GetPathWithColorFindsTheFirstFlowOfThatColour) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("5;4`0,1;4`2,3;1`5,6"));
    // Two flows share colour 4, and the earlier one is returned.
    EXPECT_EQ(game.GetPathWithColor(4), game.paths[0].get());
    EXPECT_EQ(game.GetPathWithColor(1), game.paths[2].get());
    EXPECT_EQ(game.GetPathWithColor(9), nullptr);
}
