/*
 * Checks the messages that come unasked: notices when the game screen opens, interstitials, and
 * the rating prompt. The opening notices are driven by globals set before Open, at most one per
 * opening. The others come from CheckAdvertising, with the stopped clock moved by hand.
 */
#include "GameFixture.h"

#include "catalogue/MyLevel.h"
#include "widgets/DialogType.h"

#include <gtest/gtest.h>

using MessagesTest = GameFixture;

TEST_F(MessagesTest, TheCoinNoticeThenTheNewVersionOneDialogPerOpening) {
    CoinsToHintsUpgrade = "Your coin balance of 200 has been upgraded to 5 hints!";
    VersionName = "1.2";
    // The newest version comes first, then its lines. These six entries are enough for the dialog;
    // the five in the next test are not.
    UpdateMessages = {"1.3", "a", "b", "c", "d", "e"};

    GameLayer& first = Open("pack_a", 1);
    ASSERT_TRUE(first.dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogHintsAwarded);
    EXPECT_TRUE(CoinsToHintsUpgrade.empty());

    GameLayer& second = Open("pack_a", 1);
    ASSERT_TRUE(second.dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogNewVersion);
    EXPECT_TRUE(PromptedNewVersion);
    Tap(second.dialog->getButtons().at(0).get());
    EXPECT_TRUE(HostWasAsked("GoToGooglePlayLink "));

    GameLayer& third = Open("pack_a", 1);
    EXPECT_FALSE(third.dialog->isShowing);
}

TEST_F(MessagesTest, NoNewVersionDialogWithFewUpdateLinesOrAnOlderNewest) {
    VersionName = "1.2.3";
    UpdateMessages = {"1.3", "a", "b", "c", "d"};
    EXPECT_FALSE(Open("pack_a", 1).dialog->isShowing);
    UpdateMessages = {"1.2.2", "a", "b", "c", "d", "e"};
    EXPECT_FALSE(Open("pack_a", 1).dialog->isShowing);
}

TEST_F(MessagesTest, InterstitialsComeTwoThenFiveThenTenMinutesApart) {
    GameLayer& game = Open("pack_a", 1);
    const int start = TarnoUtil::SecondsSince2013();
    EXPECT_EQ(NextInterstitialDue, start + 120);
    struct Step {
        long at;
        long shown;
    };
    // An advertisement shows only once its due time has passed: not at 120 s but at 121. The next
    // is then due 300 s later, at 421, and shows at 422. After that the gap is 600 s: 1022, then
    // 1623.
    const Step steps[] = {{120, 0}, {121, 1}, {421, 1}, {422, 2}, {1022, 2}, {1023, 3}, {1623, 3}, {1624, 4}};
    for (const Step& step : steps) {
        FrameClock::stopAt(1700000000 + step.at);
        game.CheckAdvertising();
        EXPECT_EQ(HostCalls("ShowInterstitial"), step.shown) << "at " << step.at << " s";
    }
    EXPECT_EQ(NoInterstitialsShown, 4);
    EXPECT_FALSE(game.dialog->isShowing) << "no rating prompt before ten wins";
}

TEST_F(MessagesTest, MovingOnFromTheEndOfALevelChecksForAnInterstitialTheArrowDoesNot) {
    GameLayer& game = Open("pack_a", 1);
    SolveAll();
    harness->advance(1.0);
    FrameClock::advance(121);
    Tap(game.endLevelLayer->nextButton.get());
    EXPECT_EQ(game.levelNo, 2);
    EXPECT_EQ(HostCalls("ShowInterstitial"), 1);

    // Long past the next due time, so only the arrows' not checking keeps the count at 1.
    FrameClock::advance(1000);
    harness->advance(0.5);
    Tap(game.prevLevelButton.get());
    Tap(game.nextLevelButton.get());
    EXPECT_EQ(game.levelNo, 2);
    EXPECT_EQ(HostCalls("ShowInterstitial"), 1);
}

TEST_F(MessagesTest, AfterTenWinsWithNoInterstitialDueTheRatingPromptMayCome) {
    GameLayer& game = Open("pack_a", 1);
    // No time has passed since opening, so no interstitial is due to take the prompt's place.
    game.winCount = 10;
    game.CheckAdvertising();
    ASSERT_TRUE(game.dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogRateApp);
    Tap(game.dialog->getButtons().at(2).get());
    EXPECT_EQ(host.GetPrefString("RateApp", ""), "Ignore");
    game.CheckAdvertising();
    EXPECT_FALSE(game.dialog->isShowing);
}
