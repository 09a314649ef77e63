/*
 * Plays the hint button on real levels: what a hint lays and costs, what an empty balance does,
 * and when the button pulses to draw attention. The balance goes in through the host preference
 * "no_hints", set before Open, and is read back from NoHints, the button's text and the
 * preference. The nudge tests pick a level by its number of flows and mix finished with barely
 * started ones to reach a chosen share of correct flows. The last test covers the pitch of the
 * connecting sound by itself.
 */
#include "GameFixture.h"

#include "catalogue/MyLevel.h"
#include "engine/NotificationCenter.h"
#include "model/MyGame.h"
#include "widgets/DialogType.h"

#include <gtest/gtest.h>

using HintTest = GameFixture;

namespace {

// The first level of the pack whose number of flows satisfies the test, and that number.
std::pair<int, int> FirstLevelWhere(const std::vector<std::string>& lines, bool (*wanted)(int flows)) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        MyGame game(false);
        if (game.LoadGame(lines[i]) && wanted(static_cast<int>(game.paths.size())))
            return {static_cast<int>(i) + 1, static_cast<int>(game.paths.size())};
    }
    return {0, 0};
}

} // namespace

TEST_F(HintTest, TheHintButtonLaysTheNextFlowAndSpendsOne) {
    host.SetPrefInt("no_hints", 3);
    GameLayer& game = Open("pack_a", 1);
    EXPECT_EQ(HintText(), "Hint (3)");
    Tap(game.hintButton.get());
    // One hint counts as one move and one correct flow. The balance falls from 3 to 2 in memory
    // and in the stored preference alike.
    EXPECT_EQ(game.game->GetCorrectPathCount(), 1);
    EXPECT_EQ(game.game->moves, 1);
    EXPECT_EQ(NoHints, 2);
    EXPECT_EQ(host.GetPrefInt("no_hints", -1), 2);
    EXPECT_EQ(HintText(), "Hint (2)");
    EXPECT_TRUE(HostWasAsked("AnalyticsRecordEvent Hint_a1"));
    EXPECT_TRUE(game.undoButton->isEnabled());

    Tap(game.hintButton.get());
    EXPECT_EQ(game.game->GetCorrectPathCount(), 2) << "a second hint lays another flow";
}

TEST_F(HintTest, HintsCanFinishALevel) {
    // More hints than the level has flows, so the balance cannot run out before the board is
    // solved.
    host.SetPrefInt("no_hints", 100);
    GameLayer& game = Open("pack_a", 1);
    for (std::size_t i = 0; i < game.game->paths.size(); ++i)
        Tap(game.hintButton.get());
    EXPECT_TRUE(game.won);
    const int left = NoHints;
    Tap(game.hintButton.get());
    EXPECT_EQ(NoHints, left) << "a solved board spends nothing";
}

TEST_F(HintTest, AnEmptyBalanceLaysNothingAndSaysHowHintsAreEarned) {
    host.SetPrefInt("no_hints", 0);
    GameLayer& game = Open("pack_a", 1);
    EXPECT_EQ(HintText(), "Hint");
    Tap(game.hintButton.get());
    EXPECT_EQ(game.game->moves, 0);
    ASSERT_TRUE(game.dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogNoHintsLeft);
}

TEST_F(HintTest, ABalanceRaisedElsewhereClosesTheDialogAndPulsesTheButton) {
    host.SetPrefInt("no_hints", 0);
    GameLayer& game = Open("pack_a", 1);
    Tap(game.hintButton.get());
    ASSERT_TRUE(game.dialog->isShowing);
    // Changes the balance behind the screen's back; the notification is what tells the screen. No
    // frame runs before the checks, so the reaction has to be complete when postNotification
    // returns.
    MyLevel::IncrNoHints(1);
    engine::NotificationCenter::instance().postNotification("hint_balance_changed");
    EXPECT_FALSE(game.dialog->isShowing);
    EXPECT_EQ(HintText(), "Hint (1)");
    EXPECT_TRUE(HintPulsing());
}

// Every N counted moves (N flows) a player with fewer than half the flows right is pointed at hints.
struct NudgeCase {
    const char* name;
    bool evenFlows;
    int correctBelowHalf; // correct flows = flows / 2 - this
    bool pulses;
};

class HintNudgeTest : public GameFixture, public ::testing::WithParamInterface<NudgeCase> {};

TEST_P(HintNudgeTest, PulsesAfterNMovesOnlyBelowHalfCorrect) {
    const NudgeCase& c = GetParam();
    // The unary plus turns each lambda into a plain function pointer, which gives both arms the
    // one type that FirstLevelWhere takes.
    auto [levelNo, flows] = FirstLevelWhere(
        LevelLines("pack_a"),
        c.evenFlows ? +[](int n) { return n % 2 == 0; } : +[](int n) { return n % 2 == 1; });
    ASSERT_GT(levelNo, 0);
    // The level found may lie anywhere in the pack, and in a progressive one it would be closed
    // until those before it were solved.
    GroupLookup.at("pack_a")->progressive = false;
    GameLayer& game = Open("pack_a", levelNo);
    // Integer division puts an odd count just below half: of 7 flows 3 are correct, and 3 is less
    // than 3.5. Of 8 flows 4 is exactly half and gives no pulse, while 3 does.
    const int correct = flows / 2 - c.correctBelowHalf;
    // Each flow gets one counted move, right or wrong, so the check falls on the last pass and not
    // before.
    for (int i = 0; i < flows; ++i) {
        if (i < correct)
            Solve(static_cast<std::size_t>(i));
        else
            Start(static_cast<std::size_t>(i));
        if (i < flows - 1) {
            EXPECT_FALSE(HintPulsing()) << "before the check, after move " << i + 1;
        }
    }
    EXPECT_EQ(game.game->moves, flows);
    EXPECT_EQ(HintPulsing(), c.pulses);
    EXPECT_EQ(game.game->movesUntilCheck, -1);
}

INSTANTIATE_TEST_SUITE_P(Checks, HintNudgeTest,
                         ::testing::Values(NudgeCase{"odd_below_half", false, 0, true},
                                           NudgeCase{"even_exactly_half", true, 0, false},
                                           NudgeCase{"even_below_half", true, 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ConnectPitchTest, RisesFromHalfToTwoAsFlowsJoin) {
    // Equal steps from 0.5 to 2: with five flows each join adds 1.5 / 4 = 0.375. With a single
    // flow there are no steps to divide by, and the top pitch is expected.
    const float expected[] = {0.5f, 0.875f, 1.25f, 1.625f, 2.0f};
    for (int joined = 1; joined <= 5; ++joined)
        EXPECT_FLOAT_EQ(GameLayer::ConnectPitch(joined, 5), expected[joined - 1]);
    EXPECT_FLOAT_EQ(GameLayer::ConnectPitch(1, 1), 2.0f) << "a single flow does not divide by zero";
}
