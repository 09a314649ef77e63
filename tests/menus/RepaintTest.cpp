#include "MenuFixture.h"

#include "../support/RenderHarness.h"
#include "../support/RepaintCheck.h"

#include "board/MyBoard.h"
#include "game/GameLayer.h"
#include "menus/SettingsLayer.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

namespace {

// A player's way through the menus into a level, solved flow by flow with a frame between the
// finger's moves, until the end-of-level panel rests: every frame painted only where it changed,
// checked against the same frame painted whole (RepaintCheck).
class RepaintTest : public MenuFixture {
public:
    void SetUp() override {
        MenuFixture::SetUp();
        render = std::make_unique<testsupport::RenderHarness>(720, 1280);
        ASSERT_TRUE(render->ok()) << render->error();
        check = std::make_unique<testsupport::RepaintCheck>(*render, 4);
        harness->setAfterFrame([this] { check->afterFrame(); });
        TarnoUtil::SetPrefBool("showed_tutorial_game", true);
    }
    void TearDown() override {
        harness->setAfterFrame(nullptr);
        check.reset();
        render.reset();
        MenuFixture::TearDown();
    }

    void solveWithFrames(GameLayer& game) {
        for (const auto& path : game.game->paths) {
            auto at = [&](int square) {
                return game.board->squareDraws.at(static_cast<std::size_t>(square))->centre;
            };
            harness->touchDown(at(path->solution.front()));
            for (std::size_t i = 1; i < path->solution.size(); ++i) {
                harness->touchMove(at(path->solution[i]));
                harness->frame();
            }
            harness->touchUp(at(path->solution.back()));
            settle(0.3);
        }
    }

    std::unique_ptr<testsupport::RenderHarness> render;
    std::unique_ptr<testsupport::RepaintCheck> check;
};

TEST_F(RepaintTest, FramesPaintedWhereTheyChangedMatchFramesPaintedWhole) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getSettingsButton(), 1.0);
    tapAndSettle(screen<SettingsLayer>()->getButtons()[1].get(), 0.5); // the reset question
    tapAndSettle(screen<SettingsLayer>()->getDialog()->getButtons()[1].get(), 1.0);
    backAndSettle(1.0);
    openPack("pack_a");
    harness->drag({{360, 400}, {360, 600}, {360, 800}}, 0, 1.0 / 60); // the level list scrolls
    settle(1.0);
    tapAndSettle(levelButton(1), 1.5);
    GameLayer* game = testsupport::NodeFinder::firstOf<GameLayer>(running());
    ASSERT_TRUE(game && game->game && game->board);
    solveWithFrames(*game);
    settle(2.5);
    EXPECT_TRUE(game->endLevelLayer && game->endLevelLayer->isShowing);

    EXPECT_EQ(check->pixelsOff(), 0) << check->firstOff();
    EXPECT_GT(check->framesCompared(), 100);
    // Most frames of a menu at rest or a flow being drawn leave most of the window as it was; a
    // check that only ever compared whole frames would prove nothing.
    EXPECT_GT(check->framesMostlyLeft(), check->framesCompared()) << "of " << 4 * check->framesCompared();
}

} // namespace
