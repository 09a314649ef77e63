/*
 * Wins real levels and checks what follows: the panel with its title, stats, badge and buttons,
 * the Facebook posts, and the achievement pop-ups. Win opens level 1 of pack_a, draws the flows
 * and runs the harness for a second, so the panel is at rest when a test looks at it. From there a
 * test taps, then reads labels, globals such as FacebookStatus and NoHints, and the list of calls
 * the memory host recorded. Stored progress has to be in place before the win and a post's answer
 * before the tap. The outcome of a post reaches the screen once the host callbacks are drained.
 */
#include "GameFixture.h"

#include "catalogue/MyLevel.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "frame/VeloopApp.h"
#include "game/AchievementLayer.h"
#include "game/EndLevelLayer.h"
#include "host/MemoryHost.h"
#include "model/MyGame.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

constexpr const char* kJoinUs = "Join the puzzle fun on Android (iOS coming soon)!";

// Returns the texts in the order the finder meets the labels, and the expected lists in PanelCase
// rely on that order.
std::vector<std::string> StatTexts(EndLevelLayer& panel) {
    std::vector<std::string> texts;
    for (auto* label : testsupport::NodeFinder::allOf<engine::BitmapFontLabel>(panel.statsLayer.get()))
        texts.push_back(label->getString());
    return texts;
}

// The titles of the pop-up's tile on display, empty when none is.
std::string PopUpTitle(AchievementLayer& popUp) {
    // The first label found is taken as the title and the last as the line below it. A tile with a
    // single label would therefore give the same text twice.
    std::vector<engine::BitmapFontLabel*> labels =
        testsupport::NodeFinder::allOf<engine::BitmapFontLabel>(&popUp);
    return labels.empty() ? std::string() : labels.front()->getString() + " / " + labels.back()->getString();
}

} // namespace

class EndLevelTest : public GameFixture {
protected:
    // Wins level 1 of pack_a (7 flows), with one wasted move first unless perfect, and lets the
    // panel come in.
    EndLevelLayer& Win(bool perfect) {
        // With 7 flows, a perfect win takes 7 moves. Start(1) draws two squares of the flow at
        // index 1, which counts as a move, and SolveAll then draws that flow again in full, so the
        // imperfect win takes 8.
        Open("pack_a", 1);
        if (!perfect)
            Start(1);
        SolveAll();
        // A shorter wait would leave the share picture still on its way in; at 0.3 s its button
        // does not yet take a tap.
        harness->advance(1.0);
        return *layer->endLevelLayer;
    }
};

struct PanelCase {
    const char* name;
    // The earlier record of level a1 in MyProgress form, or nullopt for a first win. The second
    // and third fields come back in the Best row: "1|9|500" shows as 9 moves and 500.0s.
    std::optional<std::string> stored;
    bool perfect;
    const char* title;
    std::vector<std::string> stats; // every cell with its time replaced by "t"
    const char* badge;              // empty: no badge
};

class EndLevelPanelTest : public EndLevelTest, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(EndLevelPanelTest, TitleStatsAndRecordBadge) {
    const PanelCase& c = GetParam();
    // This has to come before Win, because the new result is measured against the record that
    // stood when the level was won.
    if (c.stored)
        MyProgress["a1"] = *c.stored;
    EndLevelLayer& panel = Win(c.perfect);
    ASSERT_TRUE(panel.isShowing);
    EXPECT_EQ(panel.titleLabel->getString(), c.title);
    // The time depends on how the run went, so the expected text is made from the game's own
    // timeTaken and matching cells are replaced by "t". The case lists can then be compared whole,
    // order included.
    const std::string time = TarnoUtil::GetTimeSecs(layer->game->timeTaken);
    std::vector<std::string> stats = StatTexts(panel);
    for (std::string& cell : stats) {
        if (cell == time)
            cell = "t";
    }
    EXPECT_EQ(stats, c.stats);
    // Reads the first character, which is the terminator when the text is empty, so this asks
    // whether a badge is expected. The ASSERT below stops the test before a missing badge is
    // dereferenced.
    if (*c.badge) {
        ASSERT_TRUE(panel.recordBadge);
        EXPECT_EQ(
            testsupport::NodeFinder::firstOf<engine::BitmapFontLabel>(panel.recordBadge.get())->getString(),
            c.badge);
        EXPECT_GT(panel.recordBadge->getScale(), 0.0f) << "the badge has landed";
    } else {
        EXPECT_FALSE(panel.recordBadge);
    }
    // At rest: the picture and its share button tilted at their anchor, the buttons shown.
    EXPECT_TRUE(panel.screenshot->isVisible());
    EXPECT_FLOAT_EQ(panel.screenshot->getRotation(), -3);
    EXPECT_EQ(panel.screenshot->getPosition(), panel.anchors.at("share_end"));
    EXPECT_EQ(panel.titleLabel->getPosition(), panel.anchors.at("finished_end"));
    EXPECT_TRUE(testsupport::NodeFinder::isShown(panel.nextButton.get()));
    EXPECT_TRUE(panel.nextButton->isEnabled());
    EXPECT_TRUE(HostWasAsked("ShowAd 200 1230 1")) << "the banner's place is kept at the bottom";
}

// Without a record there is no Best row and no badge. In "fewer_moves" 8 moves beat the stored 9,
// so the badge is for a record. In "only_faster" 8 moves do not beat 7, but the run is far shorter
// than 500 s, so only the time earns a badge.
INSTANTIATE_TEST_SUITE_P(
    Wins, EndLevelPanelTest,
    ::testing::Values(
        PanelCase{"first_perfect", std::nullopt, true, "Perfect!", {"", "Moves", "Time", "", "7", "t"}, ""},
        PanelCase{
            "first_finished", std::nullopt, false, "Finished!", {"", "Moves", "Time", "", "8", "t"}, ""},
        PanelCase{"fewer_moves",
                  std::string("1|9|500"),
                  false,
                  "Finished!",
                  {"", "Moves", "Time", "Game", "8", "t", "Best", "9", "500.0s"},
                  "NEW\nRECORD!"},
        PanelCase{"only_faster",
                  std::string("2|7|500"),
                  false,
                  "Finished!",
                  {"", "Moves", "Time", "Game", "8", "t", "Best", "7", "500.0s"},
                  "BEST\nTIME!"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ChoiceCase {
    const char* name;
    // Serves as the index into the test's button array and as the value expected back in
    // panel->clickedNo.
    int clickedNo;
};

class EndLevelChoiceTest : public EndLevelTest, public ::testing::WithParamInterface<ChoiceCase> {};

TEST_P(EndLevelChoiceTest, EachButtonReachesTheGameScreen) {
    // Level selection takes the game screen, and the panel with it, off the stage.
    engine::Ptr<EndLevelLayer> panel(&Win(true));
    // The order has to match the numbers in ChoiceCase: 0 level selection, 1 replay, 2 next level.
    MyButton* buttons[] = {panel->levelSelectButton.get(), panel->resetButton.get(), panel->nextButton.get()};
    Tap(buttons[GetParam().clickedNo]);
    harness->advance(0.6);
    EXPECT_FALSE(panel->isShowing);
    EXPECT_EQ(panel->clickedNo, GetParam().clickedNo);
    EXPECT_TRUE(HostWasAsked("HideAd"));
    switch (GetParam().clickedNo) {
    // Reads only the fixture's count of menus built. The raw pointer layer does not keep the game
    // screen alive, so it is left alone here.
    case EndLevelLayer::ClickedLevelSelect:
        EXPECT_EQ(menusBuilt, 1) << "back to the screen before the game";
        break;
    // Replay gives the same board afresh: no moves, no finished flow, touch accepted again and
    // every flow visible.
    case EndLevelLayer::ClickedReplay:
        EXPECT_EQ(layer->game->moves, 0);
        EXPECT_EQ(layer->game->NoPathsComplete(), 0);
        EXPECT_TRUE(layer->board->touchEnabled);
        for (const auto& flow : layer->game->paths)
            EXPECT_FALSE(flow->hidden);
        break;
    // The next level is loaded into the same GameLayer, so layer can still be read.
    case EndLevelLayer::ClickedNext:
        EXPECT_EQ(layer->levelNo, 2);
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(Buttons, EndLevelChoiceTest,
                         ::testing::Values(ChoiceCase{"level_select", 0}, ChoiceCase{"replay", 1},
                                           ChoiceCase{"next_level", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndLevelTest, BackClosesThePanelAndStaysOnTheSolvedBoardThenLeaves) {
    EndLevelLayer& panel = Win(true);
    // The first press is used up by the panel: its children go, and no menu is built. Only the
    // second press, with the panel gone, leaves the game screen.
    harness->pressBack();
    harness->advance(0.1);
    EXPECT_FALSE(panel.isShowing);
    EXPECT_EQ(panel.getChildrenCount(), 0u);
    EXPECT_EQ(menusBuilt, 0);
    EXPECT_TRUE(layer->won) << "the solved board stays";
    harness->pressBack();
    harness->advance(0.6);
    EXPECT_EQ(menusBuilt, 1);
}

TEST_F(EndLevelTest, ARotationTakesThePanelAndItsBannerAway) {
    Win(true);
    // Forgets the calls made while winning, so that the HideAd found below can only come from the
    // rotation.
    host.clearCalls();
    // Swapping the two sizes turns 720x1280 into 1280x720. The new size is set before the
    // notification goes out, so a listener that asks the Director already gets the landscape one.
    engine::Director::instance().setWinSize({kHeight, kWidth});
    engine::NotificationCenter::instance().postNotification("ori_change");
    harness->frame();
    EXPECT_FALSE(layer->endLevelLayer->isShowing);
    EXPECT_TRUE(HostWasAsked("HideAd"));
    EXPECT_TRUE(layer->won) << "the solved board stays";
}

TEST_F(EndLevelTest, TheCloseButtonLeavesTheBoardAndTheLastLevelHasNoNext) {
    const int last = GroupLookup.at("pack_a")->levelCount;
    // Marks every level before the last as solved, which opens the last one of this progressive
    // pack.
    SolvedUpTo("a", last - 1);
    Open("pack_a", last);
    SolveAll();
    harness->advance(1.0);
    EndLevelLayer& panel = *layer->endLevelLayer;
    // An enabled button would take the tap below as a real choice, and the checks after it would
    // say nothing about closing, so the test stops here.
    ASSERT_FALSE(panel.nextButton->isEnabled());
    Tap(panel.nextButton.get());
    EXPECT_TRUE(panel.isShowing) << "a disabled button takes no tap";
    Tap(panel.closeSprite.get());
    EXPECT_FALSE(panel.isShowing);
    EXPECT_EQ(panel.clickedNo, EndLevelLayer::ClickedClose);
    EXPECT_EQ(layer->levelNo, last);
}

TEST_F(EndLevelTest, PostsCarryTheLevelAndItsFlows) {
    GameLayer& game = Open("pack_a", 1);
    // The post's text names the number of flows, so a changed level 1 shows up here rather than as
    // a puzzling text mismatch.
    ASSERT_EQ(game.game->paths.size(), 7u);
    Tap(game.shareButton.get());
    EXPECT_TRUE(HostWasAsked(
        std::string("PostScreenshot a1 Level 1 Starter: 7 flows, 5 need connecting... ") + kJoinUs));
    EXPECT_TRUE(HostWasAsked("AnalyticsRecordEvent ShareFacebook"));
    EXPECT_FALSE(game.endLevelLayer->isShowing);

    // Nothing was drawn before the first post, so drawing the seven flows gives exactly the 7
    // moves named in the second text.
    SolveAll();
    harness->advance(1.0);
    Tap(game.endLevelLayer->shareSprite.get());
    EXPECT_TRUE(
        HostWasAsked(std::string("PostScreenshot a1 Just finished Level 1 Starter in 7 moves. ") + kJoinUs));
}

TEST_F(EndLevelTest, TheShareButtonPostsOnceAndOnlyOnceItIsShown) {
    Open("pack_a", 1);
    SolveAll();
    // Stops partway through the panel's entrance. The 0.7 s added later completes the full second
    // that Win would have waited.
    harness->advance(0.3);
    EndLevelLayer& panel = *layer->endLevelLayer;
    Tap(panel.shareSprite.get());
    EXPECT_EQ(
        HostCalls("PostScreenshot a1 Just finished Level 1 Starter in 7 moves. " + std::string(kJoinUs)), 0)
        << "the picture has not come in yet";
    harness->advance(0.7);
    host.answerPostsWith("N");
    Tap(panel.shareSprite.get());
    Tap(panel.shareSprite.get());
    // Counts by prefix, so a second post would be noticed whatever its text.
    EXPECT_EQ(std::count_if(host.calls().begin(), host.calls().end(),
                            [](const std::string& call) { return call.rfind("PostScreenshot", 0) == 0; }),
              1);
    // The host has its "N" ready, but nothing here drains the callbacks, so the caption still
    // tells of a post under way.
    EXPECT_EQ(panel.shareLabel->getString(), "Sending to Facebook...");
    EXPECT_TRUE(panel.isShowing);
}

struct StatusCase {
    const char* name;
    const char* answer;
    int secondsSinceLastHint; // -1: never had one
    const char* caption;
    // Title and second line, joined with " / " as PopUpTitle returns them.
    const char* popUp;
    int hintsGained;
};

class PostStatusTest : public EndLevelTest, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(PostStatusTest, TheOutcomeRewritesTheCaptionAndPopsUp) {
    const StatusCase& c = GetParam();
    // The preference holds a moment, not an age, so the age is subtracted from the present. A
    // negative value writes nothing and stands for a player who never had a bonus hint. The
    // fixture has stopped the clock, which keeps the remaining time in the pop-up exact.
    if (c.secondsSinceLastHint >= 0)
        host.SetPrefString("LastFacebookHint",
                           std::to_string(TarnoUtil::SecondsSince2013() - c.secondsSinceLastHint));
    EndLevelLayer& panel = Win(true);
    harness->advance(8); // the achievements' pop-ups have gone
    // Read after the win and just before the post, so the difference measured below comes from the
    // post alone.
    const int hints = NoHints;
    host.answerPostsWith(c.answer);
    Tap(panel.shareSprite.get());
    // Delivers the host's answer to the game; until then the caption would stay at "Sending to
    // Facebook...".
    VeloopApp::drainHostCallbacks();
    // A sent post that earned a hint turns "Y" into "YH". A post sent too early keeps "Y", and a
    // failed one keeps "N".
    EXPECT_EQ(FacebookStatus, std::string(c.answer) == "Y" && c.hintsGained ? "YH" : c.answer);
    EXPECT_EQ(panel.shareLabel->getString(), c.caption);
    harness->advance(0.5);
    EXPECT_EQ(PopUpTitle(*layer->achievementLayer), c.popUp);
    EXPECT_EQ(NoHints, hints + c.hintsGained);
    EXPECT_FALSE(panel.shareSprite->getEnabled()) << "a new attempt needs a new win";
}

// A bonus hint comes at most every three hours. At exactly 10800 s it is granted again; at 3600 s
// there are 7200 s to go, which the pop-up gives as 2h 00m. A failed post earns nothing, even for
// a player who never had the bonus.
INSTANTIATE_TEST_SUITE_P(
    Statuses, PostStatusTest,
    ::testing::Values(StatusCase{"bonus", "Y", -1, "Sent!! Bonus hint awarded!",
                                 "Facebook updated / Bonus hint awarded!", 1},
                      StatusCase{"bonus_after_three_hours", "Y", 10800, "Sent!! Bonus hint awarded!",
                                 "Facebook updated / Bonus hint awarded!", 1},
                      StatusCase{"sent_early", "Y", 3600, "Sent!!",
                                 "Facebook updated / Time to next free hint: 2h 00m", 0},
                      StatusCase{"failed", "N", -1, "Sending failed.",
                                 "Facebook upload failed / Please try again later...", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndLevelTest, AnOutcomeAfterThePanelClosedOnlyPopsUp) {
    GameLayer& game = Open("pack_a", 1);
    host.answerPostsWith("N");
    // Posts from the board's own share button while no panel is showing, so the outcome has no
    // caption to rewrite and must not bring the panel up.
    Tap(game.shareButton.get());
    VeloopApp::drainHostCallbacks();
    harness->advance(0.5);
    EXPECT_EQ(PopUpTitle(*game.achievementLayer), "Facebook upload failed / Please try again later...");
    EXPECT_FALSE(game.endLevelLayer->isShowing);
}

TEST_F(EndLevelTest, TwoAchievementsOfOneWinAreShownOneAfterTheOther) {
    Win(true);
    AchievementLayer& popUp = *layer->achievementLayer;
    // Win() waited 1 s: the first tile is on display, the second waits its turn.
    EXPECT_EQ(PopUpTitle(popUp), "First Flow / Complete 1 board.");
    EXPECT_EQ(popUp.WaitingCount(), 1u);
    // Four seconds after the win the first tile has made way for the second. Another 3.7 s is
    // enough for that one to leave too, with nothing behind it.
    harness->advance(3.0);
    EXPECT_EQ(PopUpTitle(popUp), "First Flow - Perfection! / Complete 1 board perfectly!");
    EXPECT_EQ(popUp.getChildrenCount(), 1u) << "one tile at a time";
    harness->advance(3.7);
    EXPECT_FALSE(popUp.IsShowingTile());
}

namespace {

// A host that keeps a post's picture itself, as the desktop's does.
class PictureKeepingHost : public host::MemoryHost {
public:
    // Lies below the HOME that the test sets, so the pop-up can shorten the start of the path to
    // "~".
    std::string PostFolder() const override { return "/home/player/.local/share/veloop/pictures"; }
};

} // namespace

TEST_F(EndLevelTest, AfterASavedPostThePopUpsSayWhereThePictureWent) {
    GameLayer& game = Open("pack_a", 1);
    PictureKeepingHost keeper;
    const char* home = std::getenv("HOME");
    // Copied into a string, because the pointer from getenv may no longer be valid once setenv has
    // changed the variable.
    const std::string savedHome = home ? home : "";
    setenv("HOME", "/home/player", 1);
    // keeper is a local object, so the fixture's host has to be put back before the test ends, or
    // TarnoUtil would be left with a dangling pointer.
    TarnoUtil::SetHost(&keeper);
    FacebookStatus = "YH";
    // Calls the handler directly, with no post made. The host and HOME are both restored before
    // the tiles are looked at, so the texts have to be settled within this call.
    game.facebookStatusChanged();
    TarnoUtil::SetHost(&host);
    // An unset HOME is removed again rather than left as an empty string, so later tests in the
    // process see the environment as it was.
    home ? setenv("HOME", savedHome.c_str(), 1) : unsetenv("HOME");

    harness->advance(0.5);
    EXPECT_EQ(PopUpTitle(*game.achievementLayer), "Facebook updated / Bonus hint awarded!");
    // Long enough for the first tile to leave and the one queued behind it to come on display.
    harness->advance(3.6);
    EXPECT_EQ(PopUpTitle(*game.achievementLayer), "Picture saved / In ~/.local/share/veloop/pictures");
}
