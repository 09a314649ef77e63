/*
 * Drives a game screen through real taps, drags and Back presses and checks where they lead:
 * another level, an undone or emptied board, the menu, or the same game laid out for a turned
 * screen. Each test first opens a level through the fixture, then alternates between input and
 * harness time, because level changes and scene changes are animated and settle only once enough
 * time has been advanced. The checks read both the model (paths, moves) and what the player sees
 * (labels, button states, board positions), so the two must stay in step.
 */
#include "GameFixture.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "model/MyGame.h"

#include <gtest/gtest.h>

using NavigationTest = GameFixture;

TEST_F(NavigationTest, NextLevelFromThreeLoadsLineFourOnTheOtherBoardWhichAloneTakesTouches) {
    SolvedUpTo("a", 3);
    // Level numbers start at 1 but the lines of a pack start at 0, so level 4 is compared with
    // at(3) further down.
    GameLayer& game = Open("pack_a", 3);
    // Kept as a plain pointer to tell the two boards apart: a level change swaps which board is
    // current instead of refilling the same one.
    MyBoard* first = game.board;
    ASSERT_TRUE(game.nextLevelButton->getEnabled());

    Tap(game.nextLevelButton.get());
    harness->advance(GameLayer::ChangeLevelSeconds / 2);
    // Half-way the new board comes in from the right and the old one leaves to the left.
    const float rest = game.boardRect.getMidX();
    EXPECT_GT(game.board->getPositionX(), rest);
    EXPECT_LT(first->getPositionX(), rest);
    // Half a change has already run, so a full one more ends well past the slide and the positions
    // below are final.
    harness->advance(GameLayer::ChangeLevelSeconds);

    EXPECT_EQ(game.levelNo, 4);
    EXPECT_NE(game.board, first);
    EXPECT_EQ(game.board->game, game.game.get());
    MyGame line4(false);
    ASSERT_TRUE(line4.LoadGame(LevelLines("pack_a").at(3)));
    EXPECT_EQ(game.game->GetLevelString(), line4.GetLevelString());
    EXPECT_FLOAT_EQ(game.board->getPositionX(), rest);
    EXPECT_LT(first->getPositionX() + kWidth, 0.0f) << "the old board is off screen";
    EXPECT_EQ(Stat(1), "moves: 0");
    EXPECT_EQ(Stat(2), "best: -");

    // Both boards still exist after the change, so the one that left has to stop listening or a
    // drag could reach it.
    EXPECT_FALSE(first->touchEnabled);
    EXPECT_TRUE(game.board->touchEnabled);
    Solve(0);
    EXPECT_EQ(game.game->moves, 1);
    EXPECT_TRUE(game.game->paths[0]->MatchesSolution());
}

TEST_F(NavigationTest, ArrowsStayBetweenTheFirstLevelAndTheHighestOpenOne) {
    SolvedUpTo("a", 1);
    GameLayer& game = Open("pack_a", 1);
    EXPECT_FALSE(game.prevLevelButton->getEnabled());
    EXPECT_TRUE(game.nextLevelButton->getEnabled());
    Tap(game.prevLevelButton.get());
    EXPECT_EQ(game.levelNo, 1) << "a dimmed arrow takes no touches";
    Tap(game.nextLevelButton.get());
    // A level change is animated, so time has to pass before the next arrow is tapped.
    harness->advance(0.5);
    EXPECT_EQ(game.levelNo, 2);
    EXPECT_TRUE(game.prevLevelButton->getEnabled());
    EXPECT_FALSE(game.nextLevelButton->getEnabled()) << "level 3 is not open before level 2 is solved";
    Tap(game.prevLevelButton.get());
    harness->advance(0.5);
    EXPECT_EQ(game.levelNo, 1);
    EXPECT_EQ(game.levelLabel->getString(), "Level 1");
}

TEST_F(NavigationTest, ADragStepRefreshesOnlyThePipeFigure) {
    GameLayer& game = Open("pack_a", 1);
    const std::vector<int>& solution = game.game->paths[0]->solution;
    // With three squares or more the drag passes through at least one square between the two ends.
    ASSERT_GE(solution.size(), 3u);
    EXPECT_EQ(Stat(3), "pipe: 0%");
    harness->touchDown(At(solution[0]));
    for (std::size_t i = 1; i < solution.size(); ++i)
        harness->touchMove(At(solution[i]));
    EXPECT_NE(Stat(3), "pipe: 0%") << "the pipe figure follows the finger";
    // While the finger is down the flow already covers its whole solution, yet flows, moves and
    // undo change only when the finger lifts.
    EXPECT_EQ(Stat(0), "flows: 0/" + std::to_string(game.game->paths.size()));
    EXPECT_EQ(Stat(1), "moves: 0");
    EXPECT_FALSE(game.undoButton->isEnabled());
    harness->touchUp(At(solution.back()));
    EXPECT_EQ(Stat(0), "flows: 1/" + std::to_string(game.game->paths.size()));
    EXPECT_EQ(Stat(1), "moves: 1");
    EXPECT_TRUE(game.undoButton->isEnabled());
    EXPECT_TRUE(game.resetBoardButton->isEnabled());
}

TEST_F(NavigationTest, UndoAndResetTakeTheBoardBack) {
    GameLayer& game = Open("pack_a", 1);
    Solve(0);
    Solve(1);
    Tap(game.undoButton.get());
    EXPECT_TRUE(game.game->paths[0]->MatchesSolution());
    // Undo takes back only the last move, flow 1; at most its starting square may remain, while
    // flow 0 stays joined.
    EXPECT_TRUE(game.game->paths[1]->squares.size() <= 1);
    EXPECT_EQ(Stat(0), "flows: 1/" + std::to_string(game.game->paths.size()));
    Tap(game.resetBoardButton.get());
    EXPECT_EQ(game.game->NoPathsComplete(), 0);
    EXPECT_EQ(Stat(3), "pipe: 0%");
    EXPECT_FALSE(game.resetBoardButton->isEnabled());
}

TEST_F(NavigationTest, BackLeavesForTheMenuUnlessADialogIsOpen) {
    host.SetPrefInt("no_hints", 0);
    GameLayer& game = Open("pack_a", 1);
    Tap(game.hintButton.get());
    ASSERT_TRUE(game.dialog->isShowing) << "an empty balance says how hints are earned";
    harness->pressBack();
    // A second is ample time for a scene change, so a menu count still at zero means that none was
    // begun.
    harness->advance(1);
    EXPECT_EQ(menusBuilt, 0);
    EXPECT_TRUE(game.dialog->isShowing);
    EXPECT_EQ(Scenes.size(), 2u);

    Tap(game.dialog->getButtons().at(0).get());
    EXPECT_FALSE(game.dialog->isShowing);
    harness->pressBack();
    harness->advance(1);
    EXPECT_EQ(menusBuilt, 1);
    // Leaving removes the game's entry from the scene stack, so its size drops from 2 to 1.
    EXPECT_EQ(Scenes.size(), 1u);
    EXPECT_EQ(engine::Director::instance().getRunningScene()->getTag(), static_cast<int>(SceneNo::Landing));
}

TEST_F(NavigationTest, ARotationMidGameKeepsTheModelAndTheBoard) {
    GameLayer& game = Open("pack_a", 1);
    Solve(0);
    // Leaves flow 1 begun but not finished, so the rotation has a partial flow to carry over. It
    // counts as a move, which is why the move figure below is 2 while only one flow is joined.
    Start(1);
    MyGame* model = game.game.get();
    // A copy, not a reference: the check after the rotation would otherwise compare the path with
    // itself.
    const std::vector<int> drawn = model->paths[1]->squares;
    const std::size_t pieces = game.board->painted.size();

    // Swapping the two sides makes the window landscape; the notification that follows is what
    // tells the screen to lay itself out again.
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    harness->frame();

    EXPECT_FALSE(IsPortrait);
    EXPECT_FALSE(game.layoutPoints.portrait);
    EXPECT_EQ(game.game.get(), model);
    EXPECT_EQ(game.board->game, model);
    EXPECT_EQ(model->paths[1]->squares, drawn);
    EXPECT_TRUE(model->paths[0]->MatchesSolution());
    EXPECT_EQ(game.board->painted.size(), pieces) << "the board shows the same flows";
    EXPECT_FLOAT_EQ(game.board->getScale(), 1.0f) << "no second entrance";
    EXPECT_EQ(Stat(0), "1/" + std::to_string(model->paths.size())) << "landscape figures carry no caption";
    EXPECT_EQ(Stat(1), "2");
    Solve(1);
    EXPECT_TRUE(model->paths[1]->MatchesSolution()) << "the rebuilt board takes touches";
}

TEST_F(NavigationTest, OffTheStageTheScreenHearsNoNotificationsAndLetsTheModelGo) {
    GameLayer& game = Open("pack_a", 1);
    auto& centre = engine::NotificationCenter::instance();
    EXPECT_TRUE(centre.hasObserver(&game, "ori_change"));
    EXPECT_TRUE(centre.hasObserver(&game, "hint_balance_changed"));
    // Holds a reference of its own so that the layer outlives its scene and can still be examined
    // after Back has taken it off the stage.
    engine::Ptr<GameLayer> keep(&game);
    Tap(game.backButton.get());
    harness->advance(1);
    EXPECT_FALSE(centre.hasObserver(&game, "ori_change"));
    EXPECT_FALSE(centre.hasObserver(&game, "hint_balance_changed"));
    // The layer itself is still alive through keep, so the model was released on leaving and not
    // by the layer's destruction.
    EXPECT_EQ(game.game, nullptr);
}
