/*
 * Tests the time-trial set-up screen: its duration lines with their records, the board-size slider
 * behind its backdrop, the start of a run, going back and rotation. Open fills the scene history
 * and runs the screen, and the other helpers then read or touch it through the screen pointer, so
 * Open must come first. Records are put into MyProgress before Open, under keys made of board size
 * and seconds. The chosen size lives in the global TimeTrialBoardSize, which is why the menu
 * globals are reset around each test.
 */
#include "../game/GameFixture.h"

#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/MenuItemLabel.h"
#include "engine/NotificationCenter.h"
#include "frame/PushInTransition.h"
#include "game/GameLayer.h"
#include "menus/MenuGlobals.h"
#include "menus/TimeTrialLayer.h"
#include "menus/TimeTrialScreens.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/SliderControl.h"

#include <gtest/gtest.h>

#include <map>

// The set-up screen on the running scene, opened from a main menu stand-in as the pack selection
// opens it, with the build's catalogue, texts and art (the game screen's fixture, whose runs it
// starts).
class TimeTrialLayerTest : public GameFixture {
protected:
    // The screen is registered before a test can call Open, which gets its scene from
    // FrameHooks::BuildScene.
    void SetUp() override {
        GameFixture::SetUp();
        ResetMenuGlobals();
        TimeTrialScreens::Register();
    }

    // The pointer doesn't own the layer, so it is cleared before the base class takes the engine
    // down.
    void TearDown() override {
        screen = nullptr;
        ResetMenuGlobals();
        GameFixture::TearDown();
    }

    // The history gets a landing entry beneath the set-up screen, so that back has somewhere to
    // go. The layer is found by searching the built scene and must be there, since the result is
    // dereferenced.
    TimeTrialLayer& Open() {
        Scenes = {{SceneNo::Landing, TransitionType::FadeQuick, 0},
                  {SceneNo::TimeTrial, TransitionType::PushIn, 0}};
        engine::Ptr<engine::Scene> scene = FrameHooks::BuildScene(Scenes.back());
        harness->runScene(scene);
        harness->advance(0.1);
        screen = testsupport::NodeFinder::firstOf<TimeTrialLayer>(scene.get());
        return *screen;
    }

    // The duration lines as shown: caption, or caption and record, by line.
    std::map<int, std::string> Lines() const {
        std::map<int, std::string> lines;
        for (const auto& child : screen->menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItemLabel*>(child.get());
            // A caption and its record are separate menu items with the same tag. The first one
            // found starts the line and the next is appended, so tag 3 can become "4 Minutes | 0
            // SOLVED". This relies on the caption coming before its record among the children.
            std::string& line = lines[item->getTag()];
            line += (line.empty() ? "" : " | ") + item->getLabel()->getString();
        }
        return lines;
    }

    // As caption and record share a tag, the word SOLVED in the text tells them apart. The result
    // is null when the line has no such item, for example no record yet.
    engine::MenuItemLabel* Item(int tag, bool record) const {
        for (const auto& child : screen->menu->getChildren()) {
            auto* item = dynamic_cast<engine::MenuItemLabel*>(child.get());
            const bool isRecord = item->getLabel()->getString().find("SOLVED") != std::string::npos;
            if (item->getTag() == tag && isRecord == record)
                return item;
        }
        return nullptr;
    }

    std::string SizeText() const {
        auto* label = dynamic_cast<engine::Label*>(screen->sizeButton->getMyLabel());
        return label ? label->getString() : "<no label>";
    }

    // Drags the slider's knob to a point of its track: 0 the left end, 1 the right end.
    void DragSliderTo(float where) {
        SliderControl& slider = *screen->slider;
        // The slider's position is relative to its parent, while touches are given in world
        // coordinates.
        const engine::Vec2 centre = slider.getParent()->convertToWorldSpace(slider.getPosition());
        const float half = slider.getTrackWidth() / 2;
        harness->touchDown(centre);
        // Maps 0..1 to -1..1 around the centre and stretches it by 1.2, so the extremes go past
        // the ends of the track. 0.55 gives 0.1 * 1.2 = 0.12 of the half width to the right; 1
        // gives 1.2 half widths, beyond the right end.
        harness->touchMove(centre + engine::Vec2((where * 2 - 1) * half * 1.2f, 0));
        harness->touchUp(centre + engine::Vec2((where * 2 - 1) * half * 1.2f, 0));
    }

    // Null as long as the running scene holds no game, which the tests use to show that a tap
    // started nothing.
    GameLayer* RunningGame() const {
        return testsupport::NodeFinder::firstOf<GameLayer>(engine::Director::instance().getRunningScene());
    }

    TimeTrialLayer* screen = nullptr;
};

TEST_F(TimeTrialLayerTest, LinesShowTheBestOfTheChosenSizeAndFollowTheSlider) {
    // One record for 7x7 at 60 seconds and one for 5x5 at 240, so the two sizes show their record
    // on different lines. The value 0 checks that a record of nothing solved is still shown,
    // unlike a missing one.
    MyProgress["TT-7-60"] = "12";
    MyProgress["TT-5-240"] = "0";
    TimeTrialLayer& setUp = Open();
    EXPECT_EQ(SizeText(), "5x5");
    EXPECT_EQ(Lines(),
              (std::map<int, std::string>{
                  {0, "30 Seconds"}, {1, "1 Minute"}, {2, "2 Minutes"}, {3, "4 Minutes | 0 SOLVED"}}));

    Tap(setUp.sizeButton.get());
    ASSERT_TRUE(setUp.IsSliderOpen());
    EXPECT_TRUE(setUp.catchAll->isVisible());
    DragSliderTo(0.55f);
    EXPECT_EQ(TimeTrialBoardSize, 7);
    EXPECT_EQ(SizeText(), "7x7");
    EXPECT_EQ(Lines(),
              (std::map<int, std::string>{
                  {0, "30 Seconds"}, {1, "1 Minute | 12 SOLVED"}, {2, "2 Minutes"}, {3, "4 Minutes"}}));
    EXPECT_TRUE(setUp.IsSliderOpen()) << "the panel stays open until the backdrop is tapped";

    // A point near the bottom edge, away from the slider, so the tap lands on the backdrop.
    harness->tap(engine::Vec2(kWidth / 2, 40));
    EXPECT_FALSE(setUp.IsSliderOpen());
    EXPECT_FALSE(setUp.catchAll->isVisible());
}

TEST_F(TimeTrialLayerTest, ADurationStartsARunOfTheChosenSizeTheRecordTextToo) {
    MyProgress["TT-9-120"] = "4";
    TimeTrialLayer& setUp = Open();
    Tap(setUp.sizeButton.get());
    DragSliderTo(1);
    harness->tap(engine::Vec2(kWidth / 2, 40));
    EXPECT_EQ(SizeText(), "9x9");

    // Taps the record text instead of the caption: both must start the run. Tag 2 is the 2-minute
    // line, hence the 120 seconds below.
    Tap(Item(2, true));
    harness->advance(0.6);
    GameLayer* run = RunningGame();
    ASSERT_NE(run, nullptr);
    EXPECT_EQ(run->mode, GameLayer::TimeTrialMode);
    EXPECT_EQ(run->boardSize, 9);
    EXPECT_EQ(run->duration, 120);
    EXPECT_EQ(run->game->rows, 9);
    ASSERT_EQ(Scenes.size(), 3u);
    EXPECT_EQ(Scenes.back().sceneNo, SceneNo::Game);
    EXPECT_EQ(Scenes.back().transition, TransitionType::FadeQuick);
}

// The duration lines take touches ahead of every other handler; while the slider is open its
// backdrop must shield them, or a tap beside the slider would start a run.
TEST_F(TimeTrialLayerTest, WhileTheSliderIsOpenTheLinesBeneathItsBackdropStartNothing) {
    TimeTrialLayer& setUp = Open();
    Tap(setUp.sizeButton.get());
    // The first tap is spent on closing the panel; the same tap repeated below reaches the line
    // and starts the 240-second run.
    Tap(Item(3, false));
    harness->advance(0.6);
    EXPECT_EQ(RunningGame(), nullptr);
    EXPECT_FALSE(setUp.IsSliderOpen()) << "the tap went to the backdrop, which closed the panel";
    Tap(Item(3, false));
    harness->advance(0.6);
    ASSERT_NE(RunningGame(), nullptr);
    EXPECT_EQ(RunningGame()->duration, 240);
}

TEST_F(TimeTrialLayerTest, BackGoesBackAlsoWithTheSliderOpen) {
    TimeTrialLayer& setUp = Open();
    Tap(setUp.sizeButton.get());
    // Back leaves the screen at once and doesn't merely close the panel: one menu is built and the
    // landing entry alone remains.
    harness->pressBack();
    harness->advance(0.5);
    EXPECT_EQ(menusBuilt, 1);
    EXPECT_EQ(Scenes.size(), 1u);
}

TEST_F(TimeTrialLayerTest, ARotationRebuildsTheScreenClosedWithTheSameSizeAndItsThreeContainers) {
    TimeTrialBoardSize = 8;
    TimeTrialLayer& setUp = Open();
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    EXPECT_EQ(scene->getTag(), static_cast<int>(SceneNo::TimeTrial));
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NE(PushInTransition::rootChild(scene, i), nullptr) << "container " << i;
    Tap(setUp.sizeButton.get());

    // The window size must change before the notification is posted, as the rebuild lays the
    // screen out for the new size. Width equal to the old height shows that the globals followed.
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    EXPECT_EQ(Width, kHeight);
    EXPECT_FALSE(setUp.IsSliderOpen());
    EXPECT_EQ(SizeText(), "8x8");
    // The layer object itself survives the rebuild, so setUp stays valid, and its new containers
    // must take their old places under the root.
    EXPECT_EQ(PushInTransition::rootChild(scene, 1), setUp.contentLayer.get());
    EXPECT_EQ(setUp.backButton->getParent(), setUp.topLayer.get());
    EXPECT_EQ(Lines().size(), 4u);
}
