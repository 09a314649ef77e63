/*
 * Plays finger scripts on small boards loaded from text and checks what the game counts and
 * remembers: moves, the countdown to a check, the snapshot history and the completion figures. A
 * MyGame built with true is an editor board, one built with false a play board. Loading leaves one
 * snapshot, and each taken touch adds another at its lift, so history positions count from 1. Undo
 * steps back through these snapshots, while Reset goes back to a history of one.
 */
#include "TouchScript.h"
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <vector>

using Squares = std::vector<int>;

namespace {

// 3 x 3 with two flows: 0-1-2 along the top and 3-4-5-8-7-6 snaking below it.
const char* const kSmall = "3;0,1,2;3,4,5,8,7,6";

} // namespace

TEST(MovesAndUndo, ATouchCountsOnlyWhenItTakesAnotherFlowThanTheLastOne) {
    struct Case {
        const char* script;
        int moves;
        int movesUntilCheck;
    };
    // With two flows the countdown runs 1, 0, -1 over three counted moves, and the fourth starts
    // again at 1, as in the fourth case. The second case takes flow 1 twice running, so only its
    // first touch counts. Every script ends with U so that no drag is left open.
    const Case cases[] = {
        {"D0 M1 U", 1, 1},
        {"D0 M1 U D0 M2 U", 1, 1},
        // The countdown reaches 0 after two moves. The game screen sets it back to -1 then; left
        // alone it passes -1 and the next move starts a new countdown.
        {"D0 M1 U D0 U D3 M4 U D0 U", 3, -1},
        {"D0 M1 U D3 M4 U D0 U D3 U", 4, 1},
        {"D4 U", 0, -1}, // an empty square takes nothing
    };
    for (const Case& c : cases) {
        MyGame game(false);
        ASSERT_TRUE(game.LoadGame(kSmall));
        PlayTouches(game, c.script);
        EXPECT_EQ(game.moves, c.moves) << c.script;
        EXPECT_EQ(game.movesUntilCheck, c.movesUntilCheck) << c.script;
    }
}

// Each script takes a different flow, so all four touches count. The first move starts the
// countdown at 4 and takes one off at once, which is why the first value seen is 3.
TEST(MovesAndUndo, MovesUntilCheckCountsDownFromTheNumberOfFlows) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("5;0,1;5,6;10,11;15,16"));
    std::vector<int> seen;
    for (const char* script : {"D0 U", "D5 U", "D10 U", "D15 U"}) {
        PlayTouches(game, script);
        seen.push_back(game.movesUntilCheck);
    }
    EXPECT_EQ(seen, (std::vector<int>{3, 2, 1, 0}));
}

TEST(MovesAndUndo, EveryTakenTouchRecordsASnapshotEvenWithoutChange) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame(kSmall));
    // The snapshot made by loading is the state to go back to, not a step to undo, so one entry
    // alone allows neither undo nor reset.
    EXPECT_FALSE(game.CanUndo());
    EXPECT_FALSE(game.CanReset());
    PlayTouches(game, "D0 U");
    EXPECT_EQ(game.history.size(), 2u);
    EXPECT_TRUE(game.CanUndo());
    EXPECT_TRUE(game.CanReset());
}

TEST(MovesAndUndo, HistoryOnlyGrowsSoUndoAfterANewTouchShowsTheUndoneBoard) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame(kSmall));
    PlayTouches(game, "D0 M1 U");    // snapshot 2
    PlayTouches(game, "D0 M1 M2 U"); // snapshot 3
    // Undo gives no moves back: the count is kept here and compared after the board has changed.
    const int moves = game.moves;
    game.Undo();
    EXPECT_EQ(game.historyPos, 2);
    EXPECT_EQ(game.paths[0]->squares, (Squares{0, 1}));
    EXPECT_EQ(game.moves, moves);
    // The position stood at 2 with three snapshots stored. The new one is appended as number 4
    // instead of replacing number 3, so the next undo lands on 3.
    PlayTouches(game, "D3 M4 U"); // snapshot 4
    EXPECT_EQ(game.historyPos, 4);
    game.Undo(); // snapshot 3: the board from before the first undo
    EXPECT_EQ(game.paths[0]->squares, (Squares{0, 1, 2}));
    EXPECT_TRUE(game.paths[1]->squares.empty());
    game.Undo();
    game.Undo();
    EXPECT_EQ(game.historyPos, 1);
    // Position 1 is the lowest. A further undo leaves both the position and the board as they are.
    game.Undo();
    EXPECT_EQ(game.historyPos, 1);
    EXPECT_TRUE(game.paths[0]->squares.empty());
}

TEST(MovesAndUndo, PlayUndoCopiesIntoTheLiveFlowsAndEditorUndoReplacesThem) {
    MyGame play(false);
    ASSERT_TRUE(play.LoadGame(kSmall));
    PlayTouches(play, "D0 M1 U");
    // The raw pointer shows object identity: play undo must write into this same MyPath. Snapshots
    // made with Clone carry no solution and no hidden mark, so replacing the object would lose
    // both.
    MyPath* const first = play.paths[0].get();
    first->hidden = true;
    play.Undo();
    EXPECT_EQ(play.paths[0].get(), first);
    EXPECT_TRUE(first->hidden);
    EXPECT_EQ(first->solution, (Squares{0, 1, 2}));
    EXPECT_EQ(play.lastMovedPath, first);

    MyGame editor(true);
    editor.InitGame(3, 3);
    auto placed = std::make_unique<MyPath>();
    // A flow placed in the editor begins as a single square that is both of its ends.
    placed->endA = placed->endB = 4;
    placed->squares = {4};
    editor.AddPath(std::move(placed));
    // AddPath alone records nothing. This call makes snapshot 2, after the empty board of
    // InitGame, and the touch below makes snapshot 3. The two undos then show first the lone
    // square 4 and then no flows.
    editor.AddOldPathsList(false);
    PlayTouches(editor, "D4 M5 U");
    EXPECT_NE(editor.lastMovedPath, nullptr);
    editor.Undo();
    ASSERT_EQ(editor.paths.size(), 1u);
    EXPECT_EQ(editor.paths[0]->squares, (Squares{4}));
    EXPECT_EQ(editor.lastMovedPath, nullptr); // the flow it pointed at was replaced
    editor.Undo();
    EXPECT_TRUE(editor.paths.empty());
}

TEST(MovesAndUndo, DeletingAFlowIsNotRecordedSoUndoBringsItBack) {
    MyGame editor(true);
    ASSERT_TRUE(editor.LoadGame(kSmall));
    PlayTouches(editor, "D2 U");
    // Removal also clears lastMovedPath, which would otherwise point at a flow that is gone.
    ASSERT_TRUE(editor.RemovePath(editor.lastMovedPath));
    EXPECT_EQ(editor.lastMovedPath, nullptr);
    EXPECT_EQ(editor.paths.size(), 1u);
    // The history holds the loaded board and the touch, so this goes back to the loaded board,
    // where both flows exist.
    editor.Undo();
    EXPECT_EQ(editor.paths.size(), 2u);
}

TEST(MovesAndUndo, ResetKeepsOrClearsTheFlows) {
    MyGame play(false);
    ASSERT_TRUE(play.LoadGame(kSmall));
    PlayTouches(play, "D0 M2 U D3 M5 U");
    play.paths[0]->hinted = true;
    // With false the flows stay with their ends and lose only their pipes and hint marks. With
    // true, as in the editor below, the flows themselves go.
    play.Reset(false);
    ASSERT_EQ(play.paths.size(), 2u);
    EXPECT_TRUE(play.paths[0]->squares.empty());
    EXPECT_FALSE(play.paths[0]->hinted);
    EXPECT_EQ(play.paths[0]->endB, 2);
    EXPECT_EQ(play.moves, 0);
    EXPECT_EQ(play.movesUntilCheck, -1);
    EXPECT_EQ(play.lastMovedPath, nullptr);
    EXPECT_FALSE(play.CanUndo());
    EXPECT_EQ(play.history.size(), 1u);

    MyGame editor(true);
    ASSERT_TRUE(editor.LoadGame(kSmall));
    // The editor can reset straight after loading, without a touch, because there are flows to
    // clear. A play board cannot at that point.
    EXPECT_TRUE(editor.CanReset());
    editor.Reset(true);
    EXPECT_TRUE(editor.paths.empty());
    EXPECT_FALSE(editor.CanReset());
}

TEST(Completion, FilledCompleteAndPipeShareAreSeparateQuestions) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame(kSmall));
    EXPECT_EQ(game.GetPipeComplete(), "0%");
    EXPECT_FALSE(game.AreAllSquaresFilled());

    // Pipes over everything but the two lone ends 0 and 2.
    PlayTouches(game, "D3 M4 M5 M8 M7 M6 U D2 M1 U");
    // Set by hand, because a drawn pipe starts on an end and would cover 0 or 2. The ends count as
    // filled squares but not as pipe, so the board is full while the share is 6 + 1 = 7 of 9, or
    // 77.8, shown as 78%.
    game.paths[0]->squares = {1};
    EXPECT_TRUE(game.AreAllSquaresFilled());
    EXPECT_FALSE(game.AreAllPathsComplete());
    EXPECT_EQ(game.NoPathsComplete(), 1);
    EXPECT_EQ(game.GetJoinedPathCount(), 1);
    EXPECT_EQ(game.GetCorrectPathCount(), 1);
    EXPECT_EQ(game.GetPipeComplete(), "78%"); // 7 of 9

    PlayTouches(game, "D0 M2 U");
    EXPECT_TRUE(game.AreAllPathsComplete());
    EXPECT_EQ(game.GetPipeComplete(), "100%");
}

TEST(Completion, PipeShareRoundsAndEmptyBoardsAnswerSafely) {
    MyGame game(false);
    ASSERT_TRUE(game.LoadGame("5;0,1,2,3,4,9,14,13,12,11,10,15;24,23"));
    // The solution has 12 squares on a board of 25, which gives 48%. The second flow is still
    // empty, so the shortest path is 0 until it gets its two squares.
    game.paths[0]->squares = game.paths[0]->solution;
    EXPECT_EQ(game.GetPipeComplete(), "48%");
    EXPECT_EQ(game.GetShortestPath(), 0);
    game.paths[1]->squares = {24, 23};
    EXPECT_EQ(game.GetShortestPath(), 2);

    MyGame empty(true);
    empty.InitGame(5, 5);
    // With no flows there is none left to join, so the answer is true, and the shortest path keeps
    // its starting value of 9999.
    EXPECT_TRUE(empty.AreAllPathsComplete());
    EXPECT_EQ(empty.GetShortestPath(), 9999);
}

TEST(Completion, TimeTakenIsWholeMillisecondsInSeconds) {
    MyGame game(false);
    // The second number is in microseconds. From 100.250000 to 112.550999 is 12.300999 s, and
    // dropping what lies below a millisecond gives 12.3.
    game.startTime = {100, 250000};
    game.freezeTime = {112, 550999};
    EXPECT_FLOAT_EQ(game.GetTimeTaken(), 12.3f);
    game.FreezeTimeTaken();
    EXPECT_GT(game.freezeTime.seconds, 100);
}
