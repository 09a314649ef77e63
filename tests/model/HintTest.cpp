#include "TouchScript.h"
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <vector>

using Squares = std::vector<int>;

TEST(Hint, ChoosesTheLastMovedWrongFlowElseTheLongestWrongUnhintedOne) {
    // 5 x 5: flow 1 (length 3), flow 2 (5), flow 3 (5), flow 4 (2).
    const char* const level = "5;0,1,2;5,6,7,8,9;10,11,12,13,14;20,21";
    struct Case {
        const char* what;
        const char* script;
        int hintedFlow; // 1-based, 0 for none
    };
    const Case cases[] = {
        {"nothing drawn: the longest, earlier of equals", "", 2},
        {"the last moved flow when it is wrong", "D0 M1 U", 1},
        {"the longest wrong one when the last moved is right", "D5 M9 U", 3},
        {"a wrong drawing of another way still counts as wrong", "D20 M21 U D0 M1 U D5 M9 U", 3},
    };
    for (const Case& c : cases) {
        MyGame game(false);
        ASSERT_TRUE(game.LoadGame(level));
        PlayTouches(game, c.script);
        const MyPath* laid = game.Hint();
        ASSERT_NE(laid, nullptr) << c.what;
        EXPECT_EQ(laid->number, c.hintedFlow) << c.what;
        EXPECT_EQ(laid->squares, laid->solution) << c.what;
        EXPECT_TRUE(laid->hinted) << c.what;
    }
}

TEST(Hint, CutsCrossedFlowsCountsAsAMoveAndCanBeUndone) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("3;0,1,2;3,4,5;6,7,8"));
    // Flow 3 drawn up through flow 2's middle square, and marked as hinted.
    PlayTouches(game, "D6 M7 M4 M1 U");
    ASSERT_EQ(game.paths[2]->squares, (Squares{6, 7, 4, 1}));
    game.paths[2]->hinted = true;
    game.lastMovedPath = game.paths[1].get(); // pretend flow 2 moved last, wrongly
    const int moves = game.moves;
    const std::size_t snapshots = game.history.size();

    MyPath* laid = game.Hint();
    ASSERT_EQ(laid, game.paths[1].get());
    EXPECT_EQ(game.paths[2]->squares, (Squares{6, 7})); // cut before the shared square 4
    EXPECT_FALSE(game.paths[2]->hinted);
    EXPECT_EQ(game.moves, moves + 1);
    EXPECT_EQ(game.lastMovedPath, nullptr);
    EXPECT_EQ(game.history.size(), snapshots + 1);

    game.Undo();
    EXPECT_TRUE(game.paths[1]->squares.empty());
    EXPECT_EQ(game.paths[2]->squares, (Squares{6, 7, 4, 1}));
}

// Flow 3 is being dragged across flow 2 (its mark pending) when a hint is asked for: laying a flow
// would wipe that mark, and flow 3 would then sit on flow 2's middle square.
TEST(Hint, NoneIsGivenWhileAFlowIsDragged) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("3;0,1,2;3,4,5;6,7,8"));
    PlayTouches(game, "D3 M5 U D6 M7 M4");
    ASSERT_EQ(game.paths[1]->breakIndex, 0);
    EXPECT_EQ(game.Hint(), nullptr);
    EXPECT_EQ(game.paths[1]->breakIndex, 0);
    EXPECT_TRUE(game.paths[0]->squares.empty());
    EXPECT_EQ(game.moves, 1);
    game.TouchUp();
    EXPECT_NE(game.Hint(), nullptr) << "after the lift hints are given again";
}

TEST(Hint, TwoHintsLayTwoFlowsAndNothingIsLeftOnceAllAreRightOrHinted) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("3;0,1,2;3,4,5;6,7,8"));
    MyPath* first = game.Hint();
    MyPath* second = game.Hint();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    PlayTouches(game, "D6 M8 U");
    const std::size_t snapshots = game.history.size();
    const int moves = game.moves;
    EXPECT_EQ(game.Hint(), nullptr);
    EXPECT_EQ(game.history.size(), snapshots);
    EXPECT_EQ(game.moves, moves);
}

TEST(Hint, ScreenshotShowsOnlyTheMiddleFlowsOfTheLengthOrder) {
    struct Case {
        const char* level;
        std::vector<bool> hidden; // in level order
    };
    const Case cases[] = {
        // Lengths 2, 5, 3, 4, 3: length order is flows 2, 4, 3, 5, 1; positions 2 and 3 are flows 3 and 5.
        {"5;0,1;5,6,7,8,9;10,11,12;15,16,17,18;20,21,22", {true, true, false, true, false}},
        {"5;0,1;5,6,7", {false, true}},
        {"5;0,1", {false}},
    };
    for (const Case& c : cases) {
        MyGame game(false);
        ASSERT_TRUE(game.LoadGame(c.level));
        game.HideScreenshotSquares();
        std::vector<bool> hidden;
        for (const auto& path : game.paths)
            hidden.push_back(path->hidden);
        EXPECT_EQ(hidden, c.hidden) << c.level;
        game.RevertGame();
        for (const auto& path : game.paths)
            EXPECT_FALSE(path->hidden);
    }
}
