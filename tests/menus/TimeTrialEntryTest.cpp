/*
 * Walks from the main menu through the mode menu to the time-trial screen and back, comparing the
 * scene history at both ends and checking that the chosen board size outlives the screen.
 */
#include "MenuFixture.h"

#include "menus/MenuGlobals.h"
#include "menus/TimeTrialLayer.h"
#include "menus/TimeTrialScreens.h"

#include <gtest/gtest.h>

namespace {

// The road a player takes: main menu, the mode menu's time-trial tile, and back the way it came.
class TimeTrialEntryTest : public MenuFixture {};

TEST_F(TimeTrialEntryTest, TheModeMenuTileOpensTheSetUpWithPushInAndBackReturnsToIt) {
    TimeTrialScreens::Register();
    // A size other than the 5 a fresh set-up shows, so the final label check can't pass on the
    // default.
    TimeTrialBoardSize = 6;
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    MyButton* tile = face("TimeTrial");
    ASSERT_NE(tile, nullptr);
    EXPECT_TRUE(tile->isEnabled());
    tapAndSettle(tile);
    ASSERT_NE(screen<TimeTrialLayer>(), nullptr);
    EXPECT_EQ(history(), (std::vector<SceneNo>{SceneNo::Landing, SceneNo::SelectGroup, SceneNo::TimeTrial}));
    EXPECT_EQ(Scenes.back().transition, TransitionType::PushIn);

    backAndSettle();
    EXPECT_NE(screen<SelectGroupLayer>(), nullptr);
    EXPECT_EQ(history(), (std::vector<SceneNo>{SceneNo::Landing, SceneNo::SelectGroup}));
    // The tile is looked up again instead of reusing the pointer taken before the mode menu was
    // left.
    tapAndSettle(face("TimeTrial"));
    ASSERT_NE(screen<TimeTrialLayer>(), nullptr);
    auto* size = dynamic_cast<engine::Label*>(screen<TimeTrialLayer>()->sizeButton->getMyLabel());
    ASSERT_NE(size, nullptr);
    EXPECT_EQ(size->getString(), "6x6") << "the chosen size lasts while the process does";
}

} // namespace
