/*
 * Walks the menus by touch on a simulated clock and checks where the player ends up after taps,
 * back presses, rotations and repeated launches. Two things are compared: the running scene, which
 * is what is on screen, and the global Scenes, the history that back works through. A walk begins
 * with the splash, since that sets the program up and moves on to the main menu. Time passes only
 * when a test settles, so a short settle catches a transition under way and a longer one lets the
 * next screen arrive before it is touched.
 */
#include "../host/TempFolder.h"
#include "MenuFixture.h"

#include "catalogue/MyLevel.h"
#include "engine/TransitionScene.h"
#include "host/DesktopHost.h"
#include "menus/AchievementsLayer.h"
#include "menus/CreditsLayer.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SettingsLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"

#include <functional>

using engine::Ptr;

namespace {

class MenuNavigationTest : public MenuFixture {};

// Running the splash scene is enough to do the set-up: the launch is counted and the groups are
// loaded before any time has passed.
TEST_F(MenuNavigationTest, TheSplashCountsTheLaunchAndFadesSlowlyIntoTheMainMenu) {
    harness->runScene(SplashLayer::scene());
    EXPECT_TRUE(TarnoUtil::HasRunInit());
    EXPECT_EQ(host.prefs().getInt("no_launches", 0), 1);
    EXPECT_FALSE(LevelGroups.empty());

    // Stops 0.05 seconds short of the wait; the next settle of 0.1 ends 0.05 past it. The two
    // checks together pin the moment of the change, and the history gets its entry as the fade
    // starts, not when it ends.
    settle(SplashLayer::kWaitSeconds - 0.05);
    ASSERT_NE(screen<SplashLayer>(), nullptr);
    EXPECT_TRUE(Scenes.empty());

    settle(0.1);
    EXPECT_NE(dynamic_cast<engine::TransitionScene*>(running()), nullptr) << "the fade has begun";
    EXPECT_EQ(history(), std::vector<SceneNo>{SceneNo::Landing});
    EXPECT_EQ(Scenes[0].transition, TransitionType::FadeSlow);
    settle(1.0);
    EXPECT_NE(screen<LandingLayer>(), nullptr);
}

// Creating the layer is what counts a launch, so no scene has to run. Five creations store 1, 2,
// 3, 3, 3.
TEST_F(MenuNavigationTest, TheLaunchCountStopsAtThree) {
    TarnoUtil::Init();
    for (int launch = 1; launch <= 5; ++launch) {
        SplashLayer::create();
        EXPECT_EQ(host.prefs().getInt("no_launches", 0), std::min(launch, 3));
    }
}

// Goes in by touch and then backs out one screen at a time, so that both the growth of the history
// and its unwinding are checked.
TEST_F(MenuNavigationTest, TheWayInToALevelAndBackOutAgain) {
    startToMainMenu();
    openPack("pack_a");
    ASSERT_EQ(runningScreen(), SceneNo::SelectLevel);
    EXPECT_EQ(screen<SelectLevelLayer>()->getGroup()->id, "pack_a");
    // SelectGroup stands here twice because the mode menu and the pack list are one screen class;
    // the value of the entry, Top or Pack, tells them apart. Taking the unlock offer on the way
    // adds no entry.
    EXPECT_EQ(history(), (std::vector<SceneNo>{SceneNo::Landing, SceneNo::SelectGroup, SceneNo::SelectGroup,
                                               SceneNo::SelectLevel}));
    EXPECT_EQ(Scenes[1].value, static_cast<int>(GroupType::Top));
    EXPECT_EQ(Scenes[2].value, static_cast<int>(GroupType::Pack));
    EXPECT_EQ(Scenes[2].transition, TransitionType::PushIn);

    tapAndSettle(levelButton(1));
    EXPECT_EQ(runningScreen(), SceneNo::Game);

    // Four presses undo four steps: game, level selection, pack list, mode menu. Both group
    // screens have the same number, so their group type is checked instead.
    backAndSettle();
    EXPECT_EQ(runningScreen(), SceneNo::SelectLevel);
    backAndSettle();
    ASSERT_NE(screen<SelectGroupLayer>(), nullptr);
    EXPECT_EQ(screen<SelectGroupLayer>()->getGroupType(), GroupType::Pack);
    backAndSettle();
    ASSERT_NE(screen<SelectGroupLayer>(), nullptr);
    EXPECT_EQ(screen<SelectGroupLayer>()->getGroupType(), GroupType::Top);
    backAndSettle();
    EXPECT_NE(screen<LandingLayer>(), nullptr);
    EXPECT_EQ(history(), std::vector<SceneNo>{SceneNo::Landing});

    EXPECT_FALSE(engine::Director::instance().hasEnded());
    // No settle is needed, as the end of the program can be seen at once after the press.
    harness->pressBack();
    EXPECT_TRUE(engine::Director::instance().hasEnded()) << "back on the main menu ends the program";
}

TEST_F(MenuNavigationTest, ThePushInMovesOnlyTheContentOfThePackSelection) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    // Holds on to the outgoing scene, because running() no longer returns it once the change has
    // begun.
    Ptr<engine::Scene> modeMenu = running();
    tapAndSettle(face("Play"), 0.1);
    // Half way through, the outgoing content has moved left and its background and overlay are hidden.
    engine::Node* outgoingContent = modeMenu->getChildren()[0]->getChildren()[1].get();
    // Within the layer, child 0 is the background and child 1 the content that slides. A negative
    // x means it is leaving to the left.
    EXPECT_LT(outgoingContent->getPositionX(), 0);
    EXPECT_FALSE(modeMenu->getChildren()[0]->getChildren()[0]->isVisible());
    settle();
    EXPECT_EQ(screen<SelectGroupLayer>()->getGroupType(), GroupType::Pack);
}

TEST_F(MenuNavigationTest, TheUnbuiltModeTilesAreShownButNotOffered) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    for (const char* id : {"Custom", "TimeTrial"}) {
        MyButton* tile = face(id);
        ASSERT_NE(tile, nullptr) << id;
        EXPECT_TRUE(tile->isVisible());
        EXPECT_FALSE(tile->isEnabled()) << id;
        tapAndSettle(tile);
        // The two entries are the main menu and the mode menu; a tile that reacted to the tap
        // would add a third.
        EXPECT_EQ(history().size(), 2u) << id;
    }
    // The same tap on an enabled tile does open a screen, which shows that the loop above failed
    // to leave because of the tiles and not because of the way they were tapped.
    tapAndSettle(face("Achievements"));
    EXPECT_NE(screen<AchievementsLayer>(), nullptr);
}

// Each screen is reached by tapping from the main menu; a rotation rebuilds it in place.
struct RotationCase {
    const char* name;
    // Starts from a settled main menu. It is handed the test by reference, so the MenuFixture
    // helpers it calls have to be public: protected ones could not be reached through a
    // MenuNavigationTest reference.
    std::function<void(MenuNavigationTest&)> reach;
    // The number expected after reach. The mode menu and the pack list share SelectGroup, so this
    // check alone cannot tell those two apart.
    SceneNo screen;
};

TEST_F(MenuNavigationTest, ARotationRebuildsEveryScreenWithTheSameHistory) {
    const std::vector<RotationCase> cases = {
        {"main menu", [](MenuNavigationTest&) {}, SceneNo::Landing},
        {"settings",
         [](MenuNavigationTest& t) { t.tapAndSettle(t.screen<LandingLayer>()->getSettingsButton()); },
         SceneNo::Settings},
        {"credits",
         [](MenuNavigationTest& t) { t.tapAndSettle(t.screen<LandingLayer>()->getCreditsButton()); },
         SceneNo::Credits},
        {"mode menu",
         [](MenuNavigationTest& t) { t.tapAndSettle(t.screen<LandingLayer>()->getPlayButton()); },
         SceneNo::SelectGroup},
        {"achievements",
         [](MenuNavigationTest& t) {
             t.tapAndSettle(t.screen<LandingLayer>()->getPlayButton());
             t.tapAndSettle(t.face("Achievements"));
         },
         SceneNo::Achievements},
        {"pack list",
         [](MenuNavigationTest& t) {
             t.tapAndSettle(t.screen<LandingLayer>()->getPlayButton());
             t.tapAndSettle(t.face("Play"));
         },
         SceneNo::SelectGroup},
        {"level selection", [](MenuNavigationTest& t) { t.openPack("pack_b"); }, SceneNo::SelectLevel},
    };
    for (const RotationCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The case before left the window at 1280x720 and its entries in the history and the
        // store. A restart brings back the portrait window and empties both.
        restartProcess();
        startToMainMenu();
        c.reach(*this);
        ASSERT_EQ(runningScreen(), c.screen);
        // A copy, so that the comparison after the rotation is with the old entries and not with
        // Scenes itself.
        std::vector<MyScene> before = Scenes;
        engine::Node* layer = running()->getChildren()[0].get();
        // Keeps the old child alive through the rebuild. Were it freed, a new child could be given
        // the same address and the comparison below would take it for the old one.
        Ptr<engine::Node> firstChild = layer->getChildren()[0];

        rotateTo(1280, 720);
        settle();
        EXPECT_EQ(Scenes, before);
        ASSERT_EQ(running()->getChildren()[0].get(), layer) << "rebuilt in the same scene";
        EXPECT_NE(layer->getChildren()[0].get(), firstChild.get()) << "with new children";
        EXPECT_FALSE(IsPortrait);
        EXPECT_EQ(layer->getContentSize(), engine::Size(1280, 720));

        std::size_t children = layer->getChildren().size();
        rotateTo(1280, 720);
        settle(0.1);
        EXPECT_EQ(layer->getChildren().size(), children) << "the same size again changes nothing";

        // The rebuilt screen still leads back the way it came.
        if (c.screen != SceneNo::Landing) {
            // The main menu is left out because back ends the program there. Elsewhere one press
            // removes exactly one entry.
            backAndSettle();
            EXPECT_EQ(history().size(), before.size() - 1);
        }
    }
}

// By the second check 0.6 seconds have passed in all but only 0.3 since the rotation, and by the
// last one 0.5 since the rotation. The steps therefore suit a wait that is longer than 0.3 seconds
// and over by 0.5.
TEST_F(MenuNavigationTest, ARotationDuringTheSplashStartsItsWaitAgain) {
    harness->runScene(SplashLayer::scene());
    settle(0.3);
    rotateTo(1280, 720);
    settle(0.3);
    EXPECT_NE(screen<SplashLayer>(), nullptr) << "the wait began again";
    EXPECT_EQ(host.prefs().getInt("no_launches", 0), 2) << "the set-up ran again, counting included";
    settle(0.2);
    EXPECT_EQ(history(), std::vector<SceneNo>{SceneNo::Landing});
}

} // namespace

namespace {

TEST_F(MenuNavigationTest, FromTheThirdLaunchTheMainMenuMayAskForARating) {
    for (int launch = 1; launch <= 3; ++launch) {
        // Unlike restartProcess, this leaves the host alone, so the stored launch count lives on
        // from one round to the next: 1, 2, 3. The harness goes before the globals are reset, in
        // the same order as in TearDown.
        harness.reset();
        resetGame();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        setScreen(720, 1280, 4.7f);
        startToMainMenu();
        bool asked = screen<LandingLayer>()->getDialog()->isShowing;
        EXPECT_EQ(asked, launch == 3) << "launch " << launch;
    }
    EXPECT_EQ(DialogCurrent, DialogRateApp);
    tapAndSettle(screen<LandingLayer>()->getDialog()->getButtons()[2].get()); // msg_never
    EXPECT_EQ(host.prefs().getString("RateApp", ""), "Ignore");
    EXPECT_EQ(runningScreen(), SceneNo::Landing);
}

// Taps the same button under two hosts. The memory host only records the call; with the desktop
// host the game has to open its own dialog.
TEST_F(MenuNavigationTest, OtherGamesOnAHostWithoutStorePagesSaysWhereToLook) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getMoreGamesButton(), 0.5);
    EXPECT_NE(std::find(host.calls().begin(), host.calls().end(), "ShowMoreApps"), host.calls().end());
    EXPECT_FALSE(screen<LandingLayer>()->getDialog()->isShowing) << "a host with the page shows it itself";

    // Declared before the host that is opened on its path, so it is destroyed after it.
    TempFolder data;
    host::DesktopHost::OpenResult desktop = host::DesktopHost::open(data.path());
    ASSERT_TRUE(desktop.host);
    TarnoUtil::SetHost(desktop.host.get());
    tapAndSettle(screen<LandingLayer>()->getMoreGamesButton(), 0.5);
    EXPECT_TRUE(screen<LandingLayer>()->getDialog()->isShowing);
    EXPECT_EQ(DialogCurrent, DialogNoStorePage);
    // TarnoUtil was given a plain pointer into desktop, which ends with this test. The fixture's
    // host has to be back in place before TearDown runs.
    TarnoUtil::SetHost(&host);
}

} // namespace
