/*
 * Covers the hint balance and what changes it: the first grant, increments, the one-time
 * conversion of coins and the reward for a Facebook post, plus the spacing of interstitials. The
 * balance lives both in the global NoHints and in the host preference no_hints, and the tests
 * compare the two. Logged lines and posted notifications are collected in logged and posted, and
 * time passes through FrameClock::advance, so waiting periods are tested to the second.
 */
#include "CatalogueFixture.h"
#include "catalogue/MyLevel.h"

#include <limits>

namespace {

using MyLevelHintsTest = CatalogueFixture;

TEST_F(MyLevelHintsTest, FirstStartGrantsThreeHintsOrFiveWithTheOtherApp) {
    for (const auto& [otherApp, hints] : {std::pair{false, 3}, std::pair{true, 5}}) {
        // Emptying the preferences makes each round a first start; otherwise the second round
        // would find the stored 3 and grant nothing.
        host.prefs() = {};
        HasInstalledAnotherApp = otherApp;
        MyLevel::GetNoHints();
        EXPECT_EQ(NoHints, hints);
        EXPECT_EQ(host.GetPrefInt("no_hints", -1), hints);
    }
    // Once granted, the stored balance is what counts, even zero.
    host.SetPrefInt("no_hints", 0);
    MyLevel::GetNoHints();
    EXPECT_EQ(NoHints, 0);
}

TEST_F(MyLevelHintsTest, BalanceNeverGoesBelowZero) {
    MyLevel::SetNoHints(-3);
    EXPECT_EQ(NoHints, 0);
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 0);
    MyLevel::SetNoHints(4);
    MyLevel::IncrNoHints(-1);
    EXPECT_EQ(NoHints, 3);
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 3);
}

TEST_F(MyLevelHintsTest, IncrementRereadsTheStoredBalance) {
    MyLevel::SetNoHints(4);
    // Memory says 4 and the store says 9. A result of 10 shows that the increment starts from the
    // store, where 5 would mean it trusted the global.
    host.SetPrefInt("no_hints", 9);
    MyLevel::IncrNoHints(1);
    EXPECT_EQ(NoHints, 10);
}

TEST_F(MyLevelHintsTest, AStoredBalanceAtTheTopOfItsRangeStaysThere) {
    host.SetPrefInt("no_hints", std::numeric_limits<int>::max());
    // Adding one to the largest int would overflow, which is undefined for signed numbers, so the
    // balance has to stop at the maximum.
    MyLevel::IncrNoHints(1);
    EXPECT_EQ(NoHints, std::numeric_limits<int>::max());
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), std::numeric_limits<int>::max());
}

struct ConversionCase {
    bool newUser;
    bool otherApp;
    int storedCoins; // -1: none stored
    int hints;       // -1: no conversion
    // When no coins are stored this is the default balance, 200 or 300 with the other app; it is
    // not looked at when hints is -1.
    int coinsInMessage;
};

// The fixture already derives from testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class CoinConversionCaseTest : public CatalogueFixture, public testing::WithParamInterface<ConversionCase> {};

TEST_P(CoinConversionCaseTest, ReplacesTheBalanceOnceAndSaysSo) {
    const ConversionCase& c = GetParam();
    IsNewUser = c.newUser;
    HasInstalledAnotherApp = c.otherApp;
    // Leaving the key out differs from storing 0: a missing balance converts as the default, a
    // stored 0 gives just the bonus hint.
    if (c.storedCoins >= 0) {
        host.SetPrefInt("no_coins", c.storedCoins);
    }
    MyLevel::CheckCoinsToHintsUpgrade();
    // The flag is set for new users too, although nothing is converted for them, so the question
    // is settled at the first check.
    EXPECT_TRUE(host.GetPrefBool("HasConvertedCoinsToHints", false));
    EXPECT_EQ(logged.front(), "cp3 CheckCoinsToHintsUpgrade");
    if (c.hints < 0) {
        EXPECT_EQ(host.GetPrefInt("no_hints", -1), -1);
        EXPECT_EQ(CoinsToHintsUpgrade, "");
        EXPECT_EQ(logged.size(), 1u);
        return;
    }
    EXPECT_EQ(NoHints, c.hints);
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), c.hints);
    const std::string coins = std::to_string(c.coinsInMessage);
    EXPECT_EQ(CoinsToHintsUpgrade, "Your coin balance of " + coins + " has been upgraded to " +
                                       std::to_string(c.hints) + " hints!||Thats the same as " +
                                       std::to_string(c.hints - 1) + " hints @ 60 coins + 1 bonus hint!!");
    EXPECT_EQ(logged.back(), "cp4 converted " + coins + " to " + std::to_string(c.hints));
}

// Without stored coins 200 is assumed: 200 / 60 rounds up to 4, and the bonus makes 5. With the
// other app it is 300 / 60 = 5, plus 1 makes 6. The new user's 500 coins are left unconverted.
INSTANTIATE_TEST_SUITE_P(
    Players, CoinConversionCaseTest,
    testing::Values(ConversionCase{true, false, 500, -1, 0}, ConversionCase{false, false, -1, 5, 200},
                    ConversionCase{false, true, -1, 6, 300}, ConversionCase{false, false, 60, 2, 60},
                    ConversionCase{false, false, 61, 3, 61}, ConversionCase{false, true, 0, 1, 0}));

// A store that lost only the flag (edited, or the flag unreadable) already counts in hints.
TEST_F(MyLevelHintsTest, AStoredHintBalanceIsNeverReplacedByTheConversion) {
    IsNewUser = false;
    // Converting 600 coins would give 11 hints, so a balance of 7 afterwards proves that the
    // existing one was kept.
    host.SetPrefInt("no_hints", 7);
    host.SetPrefInt("no_coins", 600);
    MyLevel::CheckCoinsToHintsUpgrade();
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 7);
    EXPECT_EQ(CoinsToHintsUpgrade, "");
    EXPECT_TRUE(host.GetPrefBool("HasConvertedCoinsToHints", false));
}

TEST_F(MyLevelHintsTest, ConversionHappensOnlyOnce) {
    host.SetPrefInt("no_coins", 600);
    MyLevel::CheckCoinsToHintsUpgrade();
    EXPECT_EQ(NoHints, 11);
    CoinsToHintsUpgrade.clear();
    // A balance other than 11 makes a second conversion visible, and the cleared message would be
    // filled again.
    MyLevel::SetNoHints(2);
    MyLevel::CheckCoinsToHintsUpgrade();
    EXPECT_EQ(NoHints, 2);
    EXPECT_EQ(CoinsToHintsUpgrade, "");
}

TEST_F(MyLevelHintsTest, ASuccessfulPostEarnsAHintAtMostEveryThreeHours) {
    MyLevel::SetNoHints(2);
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 0);
    MyLevel::HandleFacebookCallback("Y");
    EXPECT_EQ(NoHints, 3);
    // The H marks a post that also paid a hint; a success inside the waiting time leaves the plain
    // Y.
    EXPECT_EQ(FacebookStatus, "YH");
    EXPECT_EQ(pref("LastFacebookHint"), std::to_string(TarnoUtil::SecondsSince2013()));
    EXPECT_EQ(posted, (std::vector<std::string>{"facebook_status_changed", "hint_balance_changed"}));

    posted.clear();
    // Three hours are 10800 seconds, so one second is still missing here.
    FrameClock::advance(10799);
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 1);
    MyLevel::HandleFacebookCallback("Y");
    EXPECT_EQ(NoHints, 3);
    EXPECT_EQ(FacebookStatus, "Y");
    EXPECT_EQ(posted, std::vector<std::string>{"facebook_status_changed"});

    // The unpaid post a second ago must not have restarted the wait, or 10799 seconds would still
    // be left instead of 0.
    FrameClock::advance(1);
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 0);
    MyLevel::HandleFacebookCallback("Y");
    EXPECT_EQ(NoHints, 4);
    EXPECT_EQ(FacebookStatus, "YH");
}

TEST_F(MyLevelHintsTest, AFailedPostOnlyReportsItsStatus) {
    MyLevel::SetNoHints(2);
    MyLevel::HandleFacebookCallback("cancelled");
    EXPECT_EQ(NoHints, 2);
    EXPECT_EQ(FacebookStatus, "cancelled");
    // No time is stored after a failure, so a failed attempt does not use up the next reward.
    EXPECT_EQ(pref("LastFacebookHint"), "<absent>");
    EXPECT_EQ(posted, std::vector<std::string>{"facebook_status_changed"});
}

TEST_F(MyLevelHintsTest, AStoredTimeAheadOfTheClockNeverMeansMoreThanThreeHours) {
    const int now = TarnoUtil::SecondsSince2013();
    // Counting three hours from this time would give 15800 seconds; the wait is capped at 10800,
    // so a clock that was set back cannot lock the player out for longer.
    host.SetPrefString("LastFacebookHint", std::to_string(now + 5000));
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 10800);
    // This number and the one below do not fit a 32-bit int. They must act as very early and very
    // late times, not wrap round to the other side.
    host.SetPrefString("LastFacebookHint", "-99999999999");
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 0);
    host.SetPrefString("LastFacebookHint", "99999999999");
    EXPECT_EQ(MyLevel::SecondsUntilFacebookHint(), 10800);
}

TEST_F(MyLevelHintsTest, InterstitialsAreSpacedTwoFiveThenTenMinutes) {
    const int now = TarnoUtil::SecondsSince2013();
    // The first number is how many interstitials were shown, the second the gap in seconds; from
    // two onwards the gap stays at 600. The due time is absolute, which is why now is added.
    for (const auto& [shown, gap] :
         {std::pair{0, 120}, std::pair{1, 300}, std::pair{2, 600}, std::pair{7, 600}}) {
        NoInterstitialsShown = shown;
        MyLevel::GetTimeNextInterstitial();
        EXPECT_EQ(NextInterstitialDue, now + gap) << shown;
    }
}

} // namespace
