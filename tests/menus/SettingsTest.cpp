/*
 * Drives the settings, credits and achievements screens through the menu fixture and checks what
 * is shown against the game's globals and the host's stored data. Most tests start at the main
 * menu and tap their way to a screen; the achievements test runs its scene directly. Progress,
 * achievements, hints and packs are globals shared with the game code, so the tests set them
 * before a screen is opened and read them back afterwards. The restart test replaces the fixture's
 * host with a desktop host working on a temporary folder, and has to put the fixture's host back
 * before it ends.
 */
#include "../host/TempFolder.h"
#include "MenuFixture.h"

#include "catalogue/MyLevel.h"
#include "engine/AudioEngine.h"
#include "game/AchievementTile.h"
#include "host/DesktopHost.h"
#include "menus/AchievementsLayer.h"
#include "menus/CreditsLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SettingsLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MyScrollView.h"

namespace {

class SettingsTest : public MenuFixture {
public:
    // Enters settings by way of the main menu's button, so the landing screen is beneath it in the
    // history and going back returns there. The tests check the returned pointer before using it.
    SettingsLayer* openSettings() {
        startToMainMenu();
        tapAndSettle(screen<LandingLayer>()->getSettingsButton());
        return screen<SettingsLayer>();
    }
    // The cast is unchecked: the button's label has to be an engine::Label.
    static std::string textOf(MyButton* button) {
        return static_cast<engine::Label*>(button->getMyLabel())->getString();
    }
    // Taps the dialog's button by index. In the reset question 0 is yes and 1 is no. ASSERT_TRUE
    // needs a function returning void; when the dialog is closed it fails the test and leaves this
    // helper before the tap.
    void answer(DialogLayer* dialog, int button) {
        ASSERT_TRUE(dialog->isShowing);
        tapAndSettle(dialog->getButtons().at(button).get(), 0.5);
    }
};

TEST_F(SettingsTest, TheTogglesActAtOnceAndSurviveARestartOnTheDesktopHost) {
    TempFolder data;
    // Acts as a process restart on the same folder. The order matters: the harness goes first,
    // then TarnoUtil is pointed at the fixture's host so that it doesn't keep a pointer to the
    // desktop host being destroyed. The globals are reset before the folder is opened again, so a
    // value seen afterwards must have come from the stored data and not from memory.
    auto startWithDesktopHost = [&](std::unique_ptr<host::DesktopHost>& desktop) {
        harness.reset();
        TarnoUtil::SetHost(&host);
        desktop.reset();
        resetGame();
        desktop = host::DesktopHost::open(data.path()).host;
        ASSERT_NE(desktop, nullptr);
        TarnoUtil::SetHost(desktop.get());
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        setScreen(720, 1280, 4.7f);
    };
    // Declared after the folder, so it is destroyed before the folder is removed.
    std::unique_ptr<host::DesktopHost> desktop;
    startWithDesktopHost(desktop);
    SettingsLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);
    // The folder is still empty here, so these are the defaults: both sounds on and ball labels
    // off.
    EXPECT_TRUE(settings->getSfxToggle()->isSelected());
    EXPECT_TRUE(settings->getMusicToggle()->isSelected());
    EXPECT_TRUE(engine::AudioEngine::instance().isBackgroundMusicPlaying());
    EXPECT_EQ(textOf(settings->getButtons()[0].get()), "Ball Labels: Off");

    tapAndSettle(settings->getMusicToggle(), 0.1);
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying()) << "the music stops at once";
    tapAndSettle(settings->getSfxToggle(), 0.1);
    tapAndSettle(settings->getButtons()[0].get(), 0.1);
    EXPECT_EQ(textOf(settings->getButtons()[0].get()), "Ball Labels: On");
    EXPECT_FALSE(settings->getSfxToggle()->isSelected());

    // The first settings screen went away with its harness, so the pointer must be fetched again
    // after this call.
    startWithDesktopHost(desktop);
    settings = openSettings();
    ASSERT_NE(settings, nullptr);
    EXPECT_FALSE(settings->getSfxToggle()->isSelected());
    EXPECT_FALSE(settings->getMusicToggle()->isSelected());
    EXPECT_FALSE(engine::AudioEngine::instance().isBackgroundMusicPlaying())
        << "no music at the start either";
    EXPECT_EQ(textOf(settings->getButtons()[0].get()), "Ball Labels: On");

    // The desktop has no store page: the review button says where to look instead.
    tapAndSettle(settings->getButtons()[2].get(), 0.5);
    EXPECT_TRUE(settings->getDialog()->isShowing);
    EXPECT_EQ(DialogCurrent, DialogNoStorePage);

    // The desktop host is a local variable. The harness must end and the fixture's host must be
    // back in place before the end of the test destroys it.
    harness.reset();
    TarnoUtil::SetHost(&host);
}

TEST_F(SettingsTest, ResetClearsRecordsAndAchievementsOnlyAfterYes) {
    TarnoUtil::Init();
    // Three records, two for levels and one for a time trial (5x5, 30 seconds). The count of 3
    // after answering no shows that none was dropped.
    MyProgress["a1"] = "2|5|10";
    MyProgress["a2"] = "1|9|30";
    MyProgress["TT-5-30"] = "7";
    MyLevel::SaveProgress();
    MyLevel::UnlockPack("pack_a");
    AchievementList.at(0)->achieved = true;
    MyLevel::SaveAchievements();
    // Hints, custom levels and opened packs are given values here because the reset must leave
    // them alone.
    MyLevel::SetNoHints(7);
    host.customLevels() = "5;0`0,1,2;1`3,4\n";
    SettingsLayer* settings = openSettings();
    ASSERT_NE(settings, nullptr);

    tapAndSettle(settings->getButtons()[1].get(), 0.5);
    EXPECT_EQ(DialogCurrent, DialogResetProgress);
    harness->pressBack();
    settle(0.1);
    EXPECT_EQ(runningScreen(), SceneNo::Settings) << "back does nothing while the question is open";
    answer(settings->getDialog(), 1);
    EXPECT_EQ(MyProgress.size(), 3u) << "no changes nothing";

    tapAndSettle(settings->getButtons()[1].get(), 0.5);
    answer(settings->getDialog(), 0);
    EXPECT_TRUE(MyProgress.empty());
    // The fallback text tells a stored empty string from a missing key: the reset writes an empty
    // value instead of leaving the old records in the preferences.
    EXPECT_EQ(host.prefs().getString("my_progress", "<absent>"), "");
    EXPECT_FALSE(AchievementList.at(0)->achieved);
    EXPECT_EQ(NoHints, 7);
    EXPECT_EQ(host.customLevels(), "5;0`0,1,2;1`3,4\n");
    EXPECT_TRUE(UnlockedPacks.count("pack_a")) << "opened packs stay open";
    EXPECT_EQ(GroupLookup.at("pack_a")->GetMaxUnlockedLevel(), 1) << "the levels lock again";
    // Answering yes replaces the question with a confirmation in the settings screen's dialog,
    // which has to be answered as well before back can leave the screen.
    EXPECT_EQ(DialogCurrent, DialogProgressReset);
    EXPECT_TRUE(settings->getDialog()->isShowing);

    // Every settings visit asks for a banner, and leaving takes it away.
    answer(settings->getDialog(), 0);
    // Earlier calls are dropped so that the HideAd found below must come from leaving the screen.
    host.clearCalls();
    backAndSettle();
    EXPECT_EQ(runningScreen(), SceneNo::Landing);
    EXPECT_NE(std::find(host.calls().begin(), host.calls().end(), "HideAd"), host.calls().end());
}

TEST_F(SettingsTest, CreditsScrollUnderTheTitleFromTheirFirstLine) {
    startToMainMenu();
    tapAndSettle(screen<LandingLayer>()->getCreditsButton());
    CreditsLayer* credits = screen<CreditsLayer>();
    ASSERT_NE(credits, nullptr);
    MyScrollView* scroll = credits->getScrollView();
    float textHeight = scroll->getContentSize().height;
    float viewHeight = scroll->getViewSize().height;
    ASSERT_GT(textHeight, viewHeight) << "the shipped credits are longer than the area";
    // With y pointing up, the offset at the start of the text is negative. A view of 800 over a
    // text of 2000 would give 800 - 2000 = -1200, and scrolling to later lines raises it towards
    // 0.
    EXPECT_FLOAT_EQ(scroll->getContentOffset().y, viewHeight - textHeight)
        << "the first line shows at the top";
    EXPECT_LT(scroll->getPositionY() + viewHeight, Height - 260 * MyScale)
        << "the text stays under the title";

    engine::Vec2 middle = centreOf(scroll);
    // The finger moves up 200 units in two steps, which pushes the text up and so increases the
    // offset.
    harness->drag({middle, middle + engine::Vec2(0, 100), middle + engine::Vec2(0, 200)});
    EXPECT_GT(scroll->getContentOffset().y, viewHeight - textHeight) << "dragging up shows later lines";
    backAndSettle();
    EXPECT_EQ(runningScreen(), SceneNo::Landing);
}

TEST_F(SettingsTest, AchievedTilesAreBrightAndTheOthersFaded) {
    TarnoUtil::Init();
    ASSERT_GE(AchievementList.size(), 2u);
    // Set before the scene is built, because the tiles take their look from the list at that
    // point. The first achievement stays unachieved for comparison.
    AchievementList[1]->achieved = true;
    engine::Ptr<engine::Scene> scene = AchievementsLayer::scene();
    harness->runScene(scene);
    auto* layer = screen<AchievementsLayer>();
    const auto& tiles = layer->getScrollView()->getContainer()->getChildren();
    ASSERT_EQ(tiles.size(), AchievementList.size());
    EXPECT_EQ(tiles[0]->getOpacity(), AchievementTile::kFadedBackground);
    EXPECT_EQ(tiles[1]->getOpacity(), 255);
    // The first tile's centre lies 145 units below the top of the list, the next 255 further down.
    EXPECT_NEAR(tiles[0]->getPositionY() - tiles[1]->getPositionY(), 255 * MyScale, 0.01);
    // Positions count from the bottom of the list. With two tiles at scale 1 the list is 510 high,
    // so the first centre is at 510 - 145 = 365 and the second at 110.
    EXPECT_NEAR(tiles[0]->getPositionY(), AchievementList.size() * 255 * MyScale - 145 * MyScale, 0.01);
    std::vector<std::string> texts = testsupport::NodeFinder::visibleTexts(tiles[1].get());
    EXPECT_NE(std::find(texts.begin(), texts.end(), AchievementList[1]->title), texts.end());
}

} // namespace
