/*
 * Checks how a finger turns into pipes: TouchDown takes a flow, TouchMove extends it or cuts it
 * back, and TouchUp ends the drag and makes the cuts it left pending. Tables of scripts give
 * expected squares worked out by hand, and a random run compares forward steps with a slow,
 * literal version of the route rules. The remaining tests cover moving ends in the editor,
 * crossings, second fingers, undo and hints. While currentPath is set, another touch down takes
 * nothing, so a test must lift before it starts a new drag.
 */
#include "LiteralRouteEnumerator.h"
#include "TouchScript.h"
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

using Squares = std::vector<int>;

namespace {

// 5 x 5, rows of five: 0-4, 5-9, 10-14, 15-19, 20-24.
// Flow 1 runs along row 2 (10 -> 14), flow 2 down column 2 (2 -> 22), flow 3 sits in the corner.
const char* const kCross = "5;10,14;2,7,12,17,22;20,21";

// The flows are compared as they stand after the last word of the script. Without a final U the
// finger is still down, so cuts due at the lift have not been made. The expected list must name
// every flow, an empty one as {}.
struct DragCase {
    const char* what;
    const char* level;
    bool editor;
    const char* script;
    std::vector<Squares> expected; // squares of every flow afterwards
};

bool Contains(const Squares& squares, int square) {
    return std::find(squares.begin(), squares.end(), square) != squares.end();
}

// The squares a forward drag step should leave on the dragged flow, worked out the slow way: the
// straight line, then every monotone route listed and the middle one taken, then the walk.
Squares ExpectedAfterForwardStep(const MyGame& game, int square) {
    // A drag must be open with at least one square drawn, since currentPath and the last square
    // are used without a check. The finger's square must not be on the pipe yet, because that
    // would be a cut back.
    const MyPath& path = *game.currentPath;
    Squares squares = path.squares;
    // In the editor the pipes of other flows block as well as their ends. In play a drag may cross
    // pipes, so passing editorMode here makes the difference.
    auto blocked = [&](int s) { return game.IsSquareOccupied(s, true, game.editorMode, true); };
    const GridPoint from = game.SquareNoToPoint(squares.back());
    const GridPoint to = game.SquareNoToPoint(square);
    std::vector<GridPoint> line = MyGame::GetLine(from.x, from.y, to.x, to.y, false);
    // When the first square of the line is already on this pipe, the other bend is tried. For a
    // diagonal step that means going along the row first instead of the column.
    if (line.size() >= 2 && Contains(squares, game.PointToSquareNo(line[1])))
        line = MyGame::GetLine(from.x, from.y, to.x, to.y, true);
    // The first point is the head itself and is skipped. If no square on the line is free, no
    // route is looked for and the walk stops on the line where it can.
    const bool anyFree = std::any_of(line.begin() + 1, line.end(), [&](GridPoint p) {
        const int s = game.PointToSquareNo(p);
        return !Contains(squares, s) && !blocked(s);
    });
    if (anyFree) {
        std::vector<unsigned char> mask(static_cast<std::size_t>(game.rows * game.columns));
        // The mask holds only what blocks the finger, and the routes are chosen without looking at
        // the Contains test. A chosen route may therefore run into the flow's own pipe, and the
        // walk below then stops there.
        for (std::size_t s = 0; s < mask.size(); ++s)
            mask[s] = blocked(static_cast<int>(s)) ? 1 : 0;
        std::vector<std::vector<GridPoint>> routes;
        // Two squares on a 9 x 9 board have at most 12870 monotone routes between them, far below
        // the number passed here.
        LiteralRouteEnumerator(mask, game.columns).Enumerate(from, to, routes, 1000000);
        // From 0 to 7 on a board five wide there are three routes, and 3 / 2 = 1 picks 0, 1, 6, 7.
        // A plain diagonal has two, and index 1 is the one through the head's column. With no
        // route the straight line stays and is followed up to the first obstacle.
        if (!routes.empty())
            line = routes[routes.size() / 2];
    }
    for (std::size_t k = 1; k < line.size(); ++k) {
        const int s = game.PointToSquareNo(line[k]);
        // In play a pipe that already holds its target end is joined and grows no further. This is
        // tested before each square, so the end itself is still added. The editor has no such
        // stop, as its ends move with the pipe.
        if (Contains(squares, s) || blocked(s) || (!game.editorMode && Contains(squares, path.targetEnd)))
            break;
        squares.push_back(s);
    }
    return squares;
}

void ExpectFlows(const MyGame& game, const std::vector<Squares>& expected, const char* what) {
    // The count is checked first because the loop indexes the flows by the expected list. A failed
    // ASSERT returns from this helper only, not from the calling test.
    ASSERT_EQ(game.paths.size(), expected.size()) << what;
    for (std::size_t i = 0; i < expected.size(); ++i)
        EXPECT_EQ(game.paths[i]->squares, expected[i]) << what << ", flow " << i + 1;
}

} // namespace

TEST(TouchEditing, DragsDrawFillInAndStopAsTheFingerGoes) {
    // Play boards load with empty pipes, editor boards with every solution drawn. In the editor
    // the touched square's place decides which part stays: on 0, 1, 2, 7, 8 square 1 lies in the
    // first half, so the flow is reversed and cut to 8, 7, 2, 1, while square 2 in the middle
    // keeps 0, 1, 2.
    const DragCase cases[] = {
        {"a jump along a row fills in the skipped squares",
         "5;0,1,2,3,4;20,24",
         false,
         "D0 M3",
         {{0, 1, 2, 3}, {}}},
        {"moving onto the head changes nothing", "5;0,1,2,3,4;20,24", false, "D0 M2 M2", {{0, 1, 2}, {}}},
        {"moving back cuts back to that square", "5;0,1,2,3,4;20,24", false, "D0 M3 M1", {{0, 1}, {}}},
        {"a diagonal step takes the corner in the head's column",
         "5;6,7,12;0,4",
         false,
         "D6 M12",
         {{6, 11, 12}, {}}},
        {"a diagonal step into a corner already drawn adds nothing",
         "5;16,11,6,7;0,4",
         false,
         "D16 M11 M6 M12",
         {{16, 11, 6}, {}}},
        {"a diagonal step past the other drawn corner goes round",
         "5;8,7,6,11,12,13;0,4",
         false,
         "D8 M7 M6 M12",
         {{8, 7, 6, 11, 12}, {}}},
        {"two columns and one row go x, y, x", "5;0,1,6,7;20,24", false, "D0 M7", {{0, 1, 6, 7}, {}}},
        {"a finger on another end keeps the line up to it",
         "5;0,1,2,7,12;3,8;20,24",
         false,
         "D0 M3",
         {{0, 1, 2}, {}, {}}},
        {"the route bends round another flow's end",
         "5;0,1,2,7,12;6,5;20,24",
         false,
         "D0 M12",
         {{0, 1, 2, 7, 12}, {}, {}}},
        {"a joined flow grows no further", "5;0,1,2;20,24", false, "D0 M1 M2 M3", {{0, 1, 2}, {}}},
        {"a joined flow still cuts back", "5;0,1,2;20,24", false, "D0 M2 M1", {{0, 1}, {}}},
        {"touching the far end of a joined flow starts it again",
         "5;0,1,2;20,24",
         false,
         "D0 M2 U D2",
         {{2}, {}}},
        {"touching the middle keeps the part from the starting end",
         "5;0,1,2,3;20,24",
         false,
         "D3 M0 U D2",
         {{3, 2}, {}}},
        {"a touch on an empty square takes nothing", "5;0,1,2;20,24", false, "D12 M13 M14 U", {{}, {}}},
        {"moves to squares off the board are ignored", "5;0,1,2;20,24", false, "D0 M-1 M25 M1", {{0, 1}, {}}},
        {"editor: another flow's pipe is an obstacle",
         "5;0,1,2;10,11,12;24,23",
         true,
         "D2 M17",
         {{0, 1, 2, 7}, {10, 11, 12}, {24, 23}}},
        {"editor: a touch in the first half reverses the flow",
         "5;0,1,2,7,8;20,21",
         true,
         "D1",
         {{8, 7, 2, 1}, {20, 21}}},
        {"editor: a touch in the second half keeps the start",
         "5;0,1,2,7,8;20,21",
         true,
         "D2",
         {{0, 1, 2}, {20, 21}}},
        {"editor: touching the first end draws on from it",
         "5;0,1,2;20,21",
         true,
         "D0 M5",
         {{2, 1, 0, 5}, {20, 21}}},
    };
    for (const DragCase& c : cases) {
        MyGame game(c.editor);
        ASSERT_TRUE(game.LoadGame(c.level)) << c.what;
        PlayTouches(game, c.script);
        ExpectFlows(game, c.expected, c.what);
    }
}

TEST(TouchEditing, ForwardStepsFollowTheLiteralRouteRulesOnRandomDrags) {
    // Random fingers over boards with scattered ends, in play and in the editor, where pipes block.
    const char* const levels[] = {"7;0,48;6,42;24,3;10,38;21,27;45,46", "9;0,80;8,72;40,4;36,44;76,20;11,69"};
    // A fixed seed makes every run draw the same fingers, so a reported step can be reproduced.
    std::mt19937 random(2013);
    int compared = 0;
    for (const bool editor : {false, true}) {
        for (const char* level : levels) {
            MyGame game(editor);
            ASSERT_TRUE(game.LoadGame(level));
            std::uniform_int_distribution<int> anySquare(0, game.rows * game.columns - 1);
            for (int step = 0; step < 3000; ++step) {
                const int square = anySquare(random);
                if (game.currentPath == nullptr || step % 15 == 0) {
                    // The lift has to come first, because a touch down during an open drag is
                    // refused. At step 0 there is no drag yet and the lift does nothing.
                    game.TouchUp();
                    const MyPath& flow = *game.paths[static_cast<std::size_t>(step) % game.paths.size()];
                    game.TouchDown(step % 2 == 0 ? flow.endA : flow.endB);
                } else if (!Contains(game.currentPath->squares, square)) {
                    // Worked out before the move, since it reads the pipe and the board that
                    // TouchMove is about to change. Squares already on the pipe are left out by
                    // the condition above, as they cut back.
                    const Squares expected = ExpectedAfterForwardStep(game, square);
                    game.TouchMove(square);
                    ASSERT_EQ(game.currentPath->squares, expected)
                        << level << " editor " << editor << " step " << step;
                    ++compared;
                }
            }
        }
    }
    // Guards against a run that compares almost nothing. The four runs make 12000 steps in all,
    // less the restarts and the squares that were already on the pipe.
    EXPECT_GT(compared, 8000);
}

TEST(TouchEditing, EditorEndsFollowThePipe) {
    MyGame game(true);
    ASSERT_TRUE(game.LoadGame("5;0,1,2,7,8;20,21"));
    // Square 1 lies in the first half, so the pipe becomes 8, 7, 2, 1. Both ends are rewritten to
    // match it, and endB then follows the head to 11 in the next script.
    PlayTouches(game, "D1 U");
    EXPECT_EQ(game.paths[0]->endA, 8);
    EXPECT_EQ(game.paths[0]->endB, 1);
    PlayTouches(game, "D1 M6 M11");
    EXPECT_EQ(game.paths[0]->endB, 11);
}

TEST(TouchEditing, UntakenTouchLeavesTheBoardAndHistoryAlone) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("5;0,1,2;20,24"));
    EXPECT_FALSE(game.TouchDown(12));
    EXPECT_EQ(game.currentPath, nullptr);
    // With no flow taken, the move and the lift have nothing to act on, so the loaded board stays
    // the only snapshot.
    PlayTouches(game, "M13 U");
    EXPECT_EQ(game.history.size(), 1u);
    EXPECT_EQ(game.moves, 0);
}

TEST(TouchEditing, CrossingMarksWhileDownAndCutsAtTheLift) {
    struct Case {
        const char* what;
        const char* script; // flow 2 is drawn first, then flow 1 dragged across it
        int breakWhileDown;
        Squares crossedAfterLift;
        int touchResult;
    };
    // Flow 2 is 2, 7, 12, 17, 22 and is crossed at index 2, so the mark is 1, the index of the
    // last square that stays. The results are 0 for nothing, 1 for a join and 2 for a cut. The
    // last case both joins and cuts, and reports 1.
    const Case cases[] = {
        {"crossing marks the crossed flow up to the square before", "D10 M12", 1, {2, 7}, 2},
        {"retreating unmarks it and the lift cuts nothing", "D10 M12 M11", -1, {2, 7, 12, 17, 22}, 0},
        {"joining wins over cutting", "D10 M14", 1, {2, 7}, 1},
    };
    for (const Case& c : cases) {
        MyGame game(false);
        ASSERT_TRUE(game.LoadGame(kCross));
        PlayTouches(game, "D2 M22 U");
        PlayTouches(game, c.script);
        EXPECT_EQ(game.paths[1]->breakIndex, c.breakWhileDown) << c.what;
        EXPECT_EQ(game.paths[1]->squares, (Squares{2, 7, 12, 17, 22}))
            << c.what << ": nothing cut before the lift";
        game.TouchUp();
        EXPECT_EQ(game.paths[1]->squares, c.crossedAfterLift) << c.what;
        EXPECT_EQ(game.paths[1]->breakIndex, -1) << c.what;
        EXPECT_EQ(game.touchResult, c.touchResult) << c.what;
    }
}

// Flow 1 is dragged across flow 2 when a second finger lands on flow 3, then on flow 2 itself. Were
// either taken, flow 2's pending mark would be dropped unmade, or flow 2 cut back to a start that
// flow 1 still covers: two flows on square 12.
TEST(TouchEditing, ASecondTouchDuringADragTakesNothing) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame(kCross));
    PlayTouches(game, "D2 M22 U D10 M12");
    // A number that the cases above do not give as a result, so a refused touch that wrote its own
    // would show.
    game.touchResult = 5;
    // In turn: the end of an untouched flow, the crossing itself, the part of flow 2 beyond it,
    // and the start of the flow being dragged.
    for (const int square : {20, 12, 17, 10}) {
        EXPECT_FALSE(game.TouchDown(square)) << "second finger on " << square;
        EXPECT_EQ(game.currentPath, game.paths[0].get());
    }
    EXPECT_EQ(game.touchResult, 5) << "the open drag's result is left alone";
    EXPECT_TRUE(game.paths[2]->squares.empty()) << "flow 3 was not started";
    // These are the loaded board and the touch that drew flow 2. The open drag is recorded only at
    // its lift.
    EXPECT_EQ(game.history.size(), 2u);

    PlayTouches(game, "M13 U");
    EXPECT_EQ(game.paths[0]->squares, (Squares{10, 11, 12, 13}));
    EXPECT_EQ(game.paths[1]->squares, (Squares{2, 7})) << "the crossed flow is cut at the lift";
    EXPECT_TRUE(game.TouchDown(20)) << "after the lift a touch takes a flow again";
}

TEST(TouchEditing, EditorTakesNoSecondFlowDuringADragEither) {
    MyGame game(true);
    ASSERT_TRUE(game.LoadGame("5;0,1;20,21"));
    PlayTouches(game, "D1 M2");
    // Square 21 is an end of flow 2. Had the touch been taken, the following move to 3 would have
    // drawn on flow 2 instead of flow 1.
    EXPECT_FALSE(game.TouchDown(21));
    PlayTouches(game, "M3 U");
    EXPECT_EQ(game.paths[0]->squares, (Squares{0, 1, 2, 3}));
    EXPECT_EQ(game.paths[1]->squares, (Squares{20, 21}));
}

TEST(TouchEditing, CrossingAHintedFlowTakesItsMarkEvenAfterRetreating) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame(kCross));
    PlayTouches(game, "D2 M22 U");
    game.paths[1]->hinted = true;
    // The retreat to 11 clears the pending cut, so the pipe stays whole, but the hint mark went at
    // the moment of crossing and does not come back.
    PlayTouches(game, "D10 M12 M11 U");
    EXPECT_FALSE(game.paths[1]->hinted);
    EXPECT_EQ(game.paths[1]->squares, (Squares{2, 7, 12, 17, 22}));
}

TEST(TouchEditing, DrawingOnAfterUndoKeepsTheRightFarEnd) {
    // Draw from the first end, then from the second, then undo: the pipe starts at the first end
    // again, so taking it from the middle must grow it towards the second end.
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("5;0,1,2,3;20,24"));
    PlayTouches(game, "D0 M2 U D3 M1 U");
    // The second drag started at 3 and was heading for 0. Were that target kept, the restored pipe
    // 0, 1, 2 would already hold it, count as joined and refuse to grow to 3.
    game.Undo();
    ASSERT_EQ(game.paths[0]->squares, (Squares{0, 1, 2}));
    PlayTouches(game, "D1 M3 M4");
    EXPECT_EQ(game.paths[0]->squares, (Squares{0, 1, 2, 3}));

    // A pipe laid by a hint was never drawn from an end: taken from the middle, it still stops at
    // the far end instead of running past it.
    MyGame hinted(false);
    ASSERT_TRUE(hinted.LoadGame("5;0,1,2,3;20,24"));
    ASSERT_EQ(hinted.Hint(), hinted.paths[0].get());
    // The touch cuts the laid pipe back to 0, 1. The move to 3 joins it again, and the move to 4
    // must then add nothing.
    PlayTouches(hinted, "D1 M3 M4 U");
    EXPECT_EQ(hinted.paths[0]->squares, (Squares{0, 1, 2, 3}));
    EXPECT_EQ(hinted.touchResult, 1);
}

TEST(TouchEditing, GetLineStepsOneSquareAtATime) {
    using Line = std::vector<GridPoint>;
    // Both end points are part of the line. The flag matters for a plain diagonal: false steps in
    // y first, true in x first. For two columns and one row both settings put the y step in the
    // middle.
    EXPECT_EQ(MyGame::GetLine(0, 0, 1, 1, false), (Line{{0, 0}, {0, 1}, {1, 1}}));
    EXPECT_EQ(MyGame::GetLine(0, 0, 1, 1, true), (Line{{0, 0}, {1, 0}, {1, 1}}));
    EXPECT_EQ(MyGame::GetLine(0, 0, 2, 1, false), (Line{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(MyGame::GetLine(0, 0, 2, 1, true), (Line{{0, 0}, {1, 0}, {1, 1}, {2, 1}}));
    EXPECT_EQ(MyGame::GetLine(3, 2, 3, 0, false), (Line{{3, 2}, {3, 1}, {3, 0}}));
}
