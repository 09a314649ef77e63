/*
 * Drives the tutorial overlay through simulated frames and taps, then reads its panel, board, hand
 * and puzzle model to see what it did. The solutions come from a separate load of the level file,
 * so the hand is checked against the file and not against the overlay's own state. The game cases
 * open a screen with Open, show the overlay, advance the clock past an animation and then look,
 * because panel and hand need time to arrive. The editor case puts the overlay on a bare scene
 * instead. Rectangles are measured partly from the bottom and partly from the top of the window,
 * so several checks flip y first.
 */
#include "GameFixture.h"

#include "engine/ActionManager.h"
#include "engine/Director.h"
#include "engine/Layer.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyScrollView.h"
#include "widgets/MySprite.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Reads true once a first visit has claimed the tutorial; storing false makes the next game screen
// open it again. The editor variant has a key of its own, so each is remembered apart.
constexpr const char* kGameKey = "showed_tutorial_game";

class TutorialTest : public GameFixture {
protected:
    // The first starter level as its file has it, for what the hand must draw.
    std::vector<std::vector<int>> Solutions() {
        // A fresh model, so that nothing drawn on an open screen can leak into the expected
        // squares.
        MyGame level(false);
        // EXPECT and not ASSERT, because a gtest ASSERT returns without a value and cannot stand
        // in a function that returns one.
        EXPECT_TRUE(level.LoadGame(LevelLines("pack_a").front()));
        std::vector<std::vector<int>> solutions;
        for (const auto& path : level.paths)
            solutions.push_back(path->solution);
        return solutions;
    }

    // The board square under the hand's fingertip, -1 off the board.
    static int SquareUnderHand(TutorialLayer& tutorial) {
        // The hand's position is relative to its parent, so it is turned into world coordinates
        // first. World y counts from the bottom while GetSquare counts from the top: with a Height
        // of 1280, a tip at y 1000 is looked up at 280.
        const engine::Vec2 tip = tutorial.hand->getParent()->convertToWorldSpace(tutorial.hand->getPosition());
        MySquareDraw* square = tutorial.board->GetSquare(engine::Vec2(tip.x, Height - tip.y));
        return square ? square->square : -1;
    }

    // Adds every square the hand is over, frame by frame, with repeats and off-board frames left
    // out, until `visited` holds count squares.
    static void FollowHand(testsupport::EngineHarness& harness, TutorialLayer& tutorial, std::size_t count,
                           std::vector<int>& visited) {
        // The limit of 3600 frames ends the loop if the hand stalls; the caller's comparison then
        // fails on a short list instead of the test hanging.
        for (int frame = 0; frame < 60 * 60 && visited.size() < count; ++frame) {
            harness.frame();
            const int square = SquareUnderHand(tutorial);
            // Only the last entry is compared, so frames over 3, 3, off the board, 4 add 3 and 4,
            // yet a square met again in a later round is added again. A second call with the same
            // list carries on where the first stopped.
            if (square >= 0 && (visited.empty() || visited.back() != square))
                visited.push_back(square);
        }
    }

    engine::TouchDispatcher& Touches() { return engine::Director::instance().getTouchDispatcher(); }
};

TEST_F(TutorialTest, OpensASecondAfterTheFirstVisitOnlyAndTheClearedKeyBringsItBack) {
    // Makes this a first visit whatever the fixture has stored.
    host.SetPrefBool(kGameKey, false);
    GameLayer& game = Open("pack_a", 1);
    TutorialLayer& tutorial = *game.tutorialLayer;
    EXPECT_EQ(tutorial.getParent(), &game);
    EXPECT_EQ(tutorial.getZOrder(), 10);
    // The default passed here is false, so true can only come from a stored value.
    EXPECT_TRUE(host.GetPrefBool(kGameKey, false)) << "remembered before it opens";
    EXPECT_EQ(tutorial.panel, nullptr) << "not yet, at 0.6 s";
    // Together with the 0.6 s already gone this makes 1.1 s, just past the one-second wait.
    harness->advance(0.5);
    ASSERT_NE(tutorial.panel, nullptr);
    harness->advance(0.3);
    EXPECT_EQ(tutorial.panel->getPosition(), engine::Vec2(0, 0)) << "moved in from the right";
    EXPECT_EQ(tutorial.catchAll->getOpacity(), 150);

    // A new screen replaces the first one, so the references taken above are not used from here
    // on.
    GameLayer& again = Open("pack_a", 1);
    // Three seconds are well past the opening delay, so an empty layer means it was never built
    // and not that the check came too early.
    harness->advance(3);
    EXPECT_FALSE(again.tutorialLayer->IsOpen());
    EXPECT_EQ(again.tutorialLayer->getChildrenCount(), 0u) << "nothing built on a second visit";

    host.SetPrefBool(kGameKey, false);
    GameLayer& cleared = Open("pack_a", 1);
    harness->advance(1);
    EXPECT_NE(cleared.tutorialLayer->panel, nullptr);
}

TEST_F(TutorialTest, TheHandDrawsTheFirstTwoFlowsAlongTheirSolutionsOverAndOver) {
    GameLayer& game = Open("pack_a", 1);
    TutorialLayer& tutorial = *game.tutorialLayer;
    // Called directly, so the case does not depend on the stored preference.
    tutorial.Show();
    const std::vector<std::vector<int>> solutions = Solutions();
    ASSERT_GE(solutions.size(), 2u);
    // The expected walk is first flow, second flow, first flow again. With flows of 3 and 4
    // squares, the first FollowHand below would stop at 3 entries and the second at 10, both
    // filling the same list.
    std::vector<int> expected = solutions[0];
    expected.insert(expected.end(), solutions[1].begin(), solutions[1].end());
    expected.insert(expected.end(), solutions[0].begin(), solutions[0].end());

    std::vector<int> visited;
    FollowHand(*harness, tutorial, solutions[0].size(), visited);
    EXPECT_EQ(visited, solutions[0]);
    // FollowHand returns in the very frame the hand enters the last square, so the model gets a
    // moment to complete the path.
    harness->advance(0.1);
    EXPECT_TRUE(tutorial.game->paths[0]->MatchesSolution()) << "the model drew what the hand went over";
    EXPECT_EQ(tutorial.game->moves, 1);

    FollowHand(*harness, tutorial, expected.size(), visited);
    EXPECT_EQ(visited, expected) << "the second flow, then the first again after starting over";
    EXPECT_EQ(tutorial.pathIndex, 0u);
    EXPECT_FALSE(tutorial.game->paths[1]->IsComplete()) << "starting over cleared the board";
    // The overlay plays on a model of its own, so the hand's drawing must not show up in the game
    // behind it.
    EXPECT_TRUE(game.game->paths[0]->squares.empty()) << "the screen's own puzzle is untouched";
}

TEST_F(TutorialTest, ClosingWhileTheHandMovesLeavesNothingRunningOrListening) {
    GameLayer& game = Open("pack_a", 1);
    engine::Scheduler& scheduler = engine::Director::instance().getScheduler();
    engine::ActionManager& actions = engine::Director::instance().getActionManager();
    // Counted after the screen is open and before the tutorial is shown, so that any difference at
    // the end belongs to the tutorial.
    const std::size_t timersBefore = scheduler.timerCount();
    const std::size_t actionsBefore = actions.numberOfRunningActions();

    TutorialLayer& tutorial = *game.tutorialLayer;
    int closed = 0;
    tutorial.setCloseHandler([&] { ++closed; });
    tutorial.Show();
    // Long enough for the hand to be moving. The assertion below stops the case if it is not,
    // since closing an idle overlay would not test the same thing.
    harness->advance(2.1);
    ASSERT_TRUE(tutorial.isScheduled(TutorialLayer::kMoveStep)) << "the hand is on its way";
    // These references keep the four objects alive after the layer drops its children, so their
    // addresses can still be looked up in the touch dispatcher at the end.
    engine::Ptr<CatchAllLayer> backdrop = tutorial.catchAll;
    engine::Ptr<MySprite> close = tutorial.closeSprite;
    engine::Ptr<MyScrollView> text = tutorial.textView;
    engine::Ptr<MyBoard> board = tutorial.board;

    Tap(close.get());
    EXPECT_FALSE(tutorial.isScheduled(TutorialLayer::kMoveStep)) << "the hand stops at once";
    // Gives the closing animation time to finish; the handler must have run and the children must
    // be gone by then.
    harness->advance(0.35);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tutorial.getChildrenCount(), 0u);
    EXPECT_FALSE(tutorial.IsOpen());
    EXPECT_EQ(scheduler.timerCount(), timersBefore);
    EXPECT_EQ(actions.numberOfRunningActions(), actionsBefore);
    for (engine::TouchDelegate* each : std::vector<engine::TouchDelegate*>{backdrop.get(), close.get(),
                                                                           text.get(), board.get()})
        EXPECT_FALSE(Touches().isRegistered(each));
    // A timer or action left behind would have time to fire here and could call the handler a
    // second time.
    harness->advance(2);
    EXPECT_EQ(closed, 1);
}

TEST_F(TutorialTest, TheScreenTakesNoTouchWhileItIsOpenAndAllOfThemAfter) {
    GameLayer& game = Open("pack_a", 1);
    TutorialLayer& tutorial = *game.tutorialLayer;
    tutorial.Show();
    harness->advance(0.5);
    // The same Solve(0) is repeated after closing and must succeed there, which shows that this
    // one fails because of the overlay and not because of the drag itself.
    Solve(0);
    Tap(game.undoButton.get());
    harness->tap(engine::Vec2(5, 5)); // the dimmed strip left of the panel
    EXPECT_TRUE(game.game->paths[0]->squares.empty());
    EXPECT_EQ(game.game->moves, 0);
    EXPECT_TRUE(tutorial.IsOpen()) << "a tap beside the panel does not close it";

    Tap(tutorial.closeSprite.get());
    harness->advance(0.4);
    Solve(0);
    EXPECT_TRUE(game.game->paths[0]->MatchesSolution());
}

TEST_F(TutorialTest, ARotationWhileItIsOpenBuildsItAgainBesideTheBoard) {
    GameLayer& game = Open("pack_a", 1);
    game.tutorialLayer->Show();
    harness->advance(2);
    // The size is swapped before the notification goes out, so that what is rebuilt in answer to
    // it finds the landscape measures.
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    harness->advance(0.4);

    // Fetched from the game again after the rotation instead of keeping an earlier reference
    // across the rebuild.
    TutorialLayer& rebuilt = *game.tutorialLayer;
    ASSERT_TRUE(rebuilt.IsOpen());
    // This rectangle counts y from the top and the text's position from the bottom, but only x is
    // compared here, so no flip is needed.
    const engine::Rect board = rebuilt.board->boardRect;
    const engine::Vec2 text = rebuilt.textView->getPosition();
    EXPECT_GE(text.x, board.getMaxX()) << "landscape puts the text right of the board";
    EXPECT_LE(text.x + rebuilt.textView->getViewSize().width, Width);
    harness->advance(2);
    EXPECT_GE(SquareUnderHand(rebuilt), 0) << "the hand draws on the new board";
}

// The editor's variant, opened the way the editor and its pause panel's help open it: as an overlay
// on whatever screen asks.
TEST_F(TutorialTest, TheEditorVariantBuildsFiveFlowsOneAfterAnother) {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    engine::Ptr<engine::Layer> screen = engine::Layer::create();
    scene->addChild(screen);
    harness->runScene(scene);
    engine::Ptr<TutorialLayer> tutorial = TutorialLayer::create(TutorialLayer::Editor);
    screen->addChild(tutorial, 10);
    tutorial->ShowIfNeeded();
    EXPECT_TRUE(host.GetPrefBool("showed_tutorial_level_editor", false));
    // Just past the one-second wait that ShowIfNeeded leaves before opening.
    harness->advance(1.1);
    ASSERT_NE(tutorial->game, nullptr);
    EXPECT_TRUE(tutorial->game->editorMode);
    EXPECT_TRUE(tutorial->game->paths.empty()) << "the flows wait aside";
    ASSERT_EQ(tutorial->savedPaths.size(), Solutions().size());

    // Records the number of flows each time it changes, so many frames with 2 flows give a single
    // 2. The seventh entry is the drop back to 0, which ends the loop.
    std::vector<std::size_t> flowCounts;
    for (int frame = 0; frame < 60 * 60 && flowCounts.size() < 7; ++frame) {
        harness->frame();
        const std::size_t n = tutorial->game->paths.size();
        if (flowCounts.empty() || flowCounts.back() != n)
            flowCounts.push_back(n);
        // The flows are compared only when the fifth is as long as its solution, since a flow
        // still being drawn is shorter. Requiring squares as well keeps out a flow where both
        // lists are empty and the sizes would agree at 0.
        if (n == 5 && !tutorial->game->paths[4]->squares.empty() &&
            tutorial->game->paths[4]->squares.size() == tutorial->game->paths[4]->solution.size()) {
            for (std::size_t i = 0; i < 5; ++i)
                EXPECT_EQ(tutorial->game->paths[i]->squares, Solutions()[i]) << "flow " << i;
        }
    }
    EXPECT_EQ(flowCounts, (std::vector<std::size_t>{0, 1, 2, 3, 4, 5, 0})) << "then it starts over";
    // The loop stopped on the cleared board, so the second round needs a moment to put its first
    // flow back.
    harness->advance(0.1);
    EXPECT_EQ(tutorial->game->paths.size(), 1u);

    tutorial->Show(); // Help while it is up starts it afresh
    harness->advance(0.4);
    EXPECT_EQ(tutorial->panel->getPosition(), engine::Vec2(0, 0));
    int closed = 0;
    tutorial->setCloseHandler([&] { ++closed; });
    Tap(tutorial->closeSprite.get());
    harness->advance(0.4);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(tutorial->getChildrenCount(), 0u);
    EXPECT_EQ(screen->getChildrenCount(), 1u) << "the tutorial layer stays for the next help";
}

TEST_F(TutorialTest, ThePanelIsCentredWithTheTextBelowTheBoardInPortraitAndBesideItInLandscape) {
    struct Case {
        float width, height, deviceSize;
    };
    for (const Case& c :
         {Case{720, 1280, 4.7f}, Case{1280, 720, 4.7f}, Case{1080, 1920, 4.7f}, Case{800, 1280, 7}}) {
        SCOPED_TRACE(std::to_string(int(c.width)) + "x" + std::to_string(int(c.height)));
        // Window and screen measures are set before Open, because the layout is built from them.
        harness->setWindowSize({c.width, c.height});
        setScreen(c.width, c.height, c.deviceSize);
        GameLayer& game = Open("pack_a", 1);
        TutorialLayer& tutorial = *game.tutorialLayer;
        tutorial.Show();
        harness->advance(0.4);
        ASSERT_NE(tutorial.background, nullptr);
        const engine::Rect shown = tutorial.background->boundingBox(); // from the bottom
        // Turns the rectangle to count from the top: its upper edge becomes Height minus its
        // largest y. With a Height of 1280 and a panel from 100 to 1180, the top lies at 1280 -
        // 1180 = 100.
        const engine::Rect frame(shown.getMinX(), Height - shown.getMaxY(), shown.size.width,
                                 shown.size.height);
        const float margin = 60 * MyScale;
        EXPECT_NEAR(frame.getMinX(), margin, 1e-3);
        EXPECT_NEAR(Width - frame.getMaxX(), margin, 1e-3) << "as far in from the right as from the left";
        EXPECT_NEAR(frame.getMinY(), margin, 1e-3);
        EXPECT_NEAR(Height - frame.getMaxY(), margin, 1e-3);
        const engine::Rect board = tutorial.board->boardRect; // from the top
        EXPECT_GE(board.getMinX(), frame.getMinX());
        EXPECT_LE(board.getMaxX(), frame.getMaxX()) << "the board stays on the panel";
        EXPECT_LE(board.getMaxY(), frame.getMaxY());
        const engine::Vec2 text = tutorial.textView->getPosition(); // bottom-left, from the bottom
        const engine::Size view = tutorial.textView->getViewSize();
        EXPECT_LE(text.x + view.width, frame.getMaxX()) << "the text stays on the panel";
        // The text's upper edge from the top is Height less its bottom and its height; in portrait
        // it must not lie above the board's lower edge. In landscape comparing x is enough.
        if (IsPortrait)
            EXPECT_GE(Height - (text.y + view.height), board.getMaxY());
        else
            EXPECT_GE(text.x, board.getMaxX());
        // A text view squeezed to nothing would pass the position checks, so it must also keep a
        // least size.
        EXPECT_GE(view.width, 100 * MyScale);
        EXPECT_GE(view.height, 100 * MyScale);
        EXPECT_GE(text.y, 0);
        const engine::Rect close = tutorial.closeSprite->boundingBox();
        EXPECT_LE(close.getMaxX(), frame.getMaxX()) << "the close button stands on the panel's corner";
        EXPECT_LE(close.getMaxY(), Height);
        // Flipped like the panel, since an overlap with the board means something only when both
        // count y from the top.
        const engine::Rect closeFromTop(close.getMinX(), Height - close.getMaxY(), close.size.width,
                                        close.size.height);
        EXPECT_FALSE(closeFromTop.intersects(board)) << "the close button stays off the board";
        EXPECT_GT(tutorial.text->getContentSize().height, 0) << "the text is there";
    }
}

} // namespace
