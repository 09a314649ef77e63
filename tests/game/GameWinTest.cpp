/*
 * Plays levels to the end and checks what a win sets off: the merged record in the store, the next
 * level, the figures, the end panel and the achievements. The screen tests solve boards through
 * the fixture and then read the results back from the host's store, so a value that was only
 * changed in memory does not pass. The table at the end feeds the same rating and merging rules
 * directly through LevelWin, without a screen, one row for each mix of old record and new result.
 */
#include "GameFixture.h"

#include "catalogue/LevelRecord.h"
#include "catalogue/MyLevel.h"
#include "game/LevelWin.h"
#include "model/MyGame.h"
#include "widgets/DialogType.h"

#include <gtest/gtest.h>

using WinTest = GameFixture;

namespace {

constexpr engine::Color3B kGold{224, 219, 0};

// Reads the records back from the host's store, as the next start of the program does.
LevelRecord StoredRecord(const std::string& id) {
    // Refills MyProgress from the store, replacing trust in what the win left in memory; an id
    // without an entry then yields a default record.
    MyLevel::GetProgress();
    auto found = MyProgress.find(id);
    return found == MyProgress.end() ? LevelRecord{} : LevelRecord::Parse(found->second);
}

} // namespace

TEST_F(WinTest, APerfectWinIsStoredOpensTheNextLevelAndFreezesTheBoard) {
    GameLayer& game = Open("pack_a", 1);
    ASSERT_FALSE(game.nextLevelButton->getEnabled());
    // One move for each flow is what a perfect win takes, so this number serves as the expected
    // moves and best figure too.
    const int flows = static_cast<int>(game.game->paths.size());
    SolveAll();

    EXPECT_TRUE(game.won);
    EXPECT_TRUE(game.game->perfect);
    EXPECT_TRUE(HostWasAsked("AnalyticsRecordEvent Win_a1"));
    EXPECT_EQ(game.winCount, 1);
    LevelRecord stored = StoredRecord("a1");
    EXPECT_EQ(stored.status, LevelRecord::Perfect);
    EXPECT_EQ(stored.moves, flows);
    EXPECT_GE(stored.seconds, 0.0f);
    EXPECT_EQ(GroupLookup.at("pack_a")->GetMaxUnlockedLevel(), 2);

    EXPECT_TRUE(game.nextLevelButton->getEnabled());
    EXPECT_EQ(Stat(0), "flows: " + std::to_string(flows) + "/" + std::to_string(flows));
    EXPECT_EQ(Stat(2), "best: " + std::to_string(flows));
    EXPECT_EQ(game.statLabels[2]->getColor(), kGold);
    EXPECT_EQ(Stat(3), "pipe: 100%");
    EXPECT_FALSE(game.board->touchEnabled) << "the solved board stays as it is";
    // Glow pieces are found by the image name of their batch; a board on which every flow flashes
    // needs at least one for each square.
    std::size_t glowing = 0;
    for (const auto& [image, batch] : game.board->batchNodes) {
        if (image.find("glow") != std::string::npos)
            glowing += batch->getChildrenCount();
    }
    EXPECT_GE(glowing, static_cast<std::size_t>(game.game->rows * game.game->columns))
        << "every flow flashes";
    ASSERT_TRUE(game.lastWin);
    // A first win has nothing to compare with, so the table holds a heading and one row without a
    // row name.
    EXPECT_EQ(game.lastWin->StatsText(),
              ",Moves,Time|," + std::to_string(flows) + "," + TarnoUtil::GetTimeSecs(game.game->timeTaken));
}

TEST_F(WinTest, AWinWithMoreMovesKeepsTheStoredBestAndTheNextLevelOpensFromTheArrowOnceThePanelIsClosed) {
    // Status, moves and seconds: a perfect record of 7 moves in 500 seconds, slow enough for the
    // test's own time to beat.
    MyProgress["a1"] = "2|7|500";
    GameLayer& game = Open("pack_a", 1);
    EXPECT_EQ(game.statLabels[2]->getColor(), kGold);
    // Beginning flow 1 and then solving everything costs a move more than there are flows, so this
    // win cannot be perfect.
    Start(1);
    SolveAll();
    ASSERT_TRUE(game.won);
    EXPECT_FALSE(game.game->perfect);
    LevelRecord stored = StoredRecord("a1");
    // The stored status stays Perfect although this win was not: status, moves and time are merged
    // separately, each keeping its better value.
    EXPECT_EQ(stored.status, LevelRecord::Perfect);
    EXPECT_EQ(stored.moves, 7);
    EXPECT_LT(stored.seconds, 500.0f) << "the shorter time is kept";
    EXPECT_FALSE(game.lastWin->NewRecord());
    EXPECT_TRUE(game.lastWin->BestTime());

    harness->advance(1.0);
    Tap(game.nextLevelButton.get());
    EXPECT_EQ(game.levelNo, 1) << "the panel's backdrop takes the tap";
    Tap(game.endLevelLayer->closeSprite.get());
    Tap(game.nextLevelButton.get());
    harness->advance(0.5);
    EXPECT_EQ(game.levelNo, 2);
    EXPECT_FALSE(game.won);
    EXPECT_TRUE(game.board->touchEnabled);
}

TEST_F(WinTest, ResetAfterAWinOpensTheBoardToPlayAgain) {
    GameLayer& game = Open("pack_a", 1);
    SolveAll();
    ASSERT_FALSE(game.board->touchEnabled);
    // Back closes the end panel, whose backdrop would otherwise take the tap meant for the reset
    // button.
    harness->pressBack();
    Tap(game.resetBoardButton.get());
    EXPECT_TRUE(game.board->touchEnabled);
    SolveAll();
    // The screen counts its wins across resets; a reset reopens the board without setting the
    // count back.
    EXPECT_EQ(game.winCount, 2);
}

TEST_F(WinTest, FlowsAllJoinedWithSquaresEmptyAreToldOncePerRun) {
    // Flow 0 can join its ends directly, leaving 1 and 5 empty.
    host.WriteCustomLevels("4;0`0,1,5,4;1`2,3,7,6;2`8,9,10,11;3`12,13,14,15\n");
    GameLayer& game = Open("Custom", 1);
    // Flows 1 to 3 cover 12 of the 16 squares, and the direct drag from 0 to 4 adds two more,
    // which leaves every flow joined and two squares empty.
    for (std::size_t i = 1; i < 4; ++i)
        Solve(i);
    Drag({0, 4});
    EXPECT_FALSE(game.won);
    ASSERT_TRUE(game.dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogAlmostThere);

    // "Use a Hint" lays flow 0 as the level has it, which wins.
    Tap(game.dialog->getButtons().at(1).get());
    EXPECT_TRUE(game.game->paths[0]->MatchesSolution());
    EXPECT_TRUE(game.won);
    // The record of a custom level has an id starting with \"!\". Every path matches its solution
    // here, yet the win is stored as Solved and not as Perfect.
    EXPECT_EQ(StoredRecord("!1").status, LevelRecord::Solved);
    EXPECT_EQ(game.lastAchievement, nullptr) << "custom levels earn no achievements";

    // The same near miss is built again after a reset, so the note that the dialog was shown has
    // to outlast the reset.
    Tap(game.resetBoardButton.get());
    for (std::size_t i = 1; i < 4; ++i)
        Solve(i);
    Drag({0, 4});
    EXPECT_FALSE(game.dialog->isShowing) << "shown once per run";
}

TEST_F(WinTest, APerfectFirstWinEarnsAndStoresBothFirstAchievements) {
    GameLayer& game = Open("pack_a", 1);
    SolveAll();
    std::vector<MyAchievement*> earned;
    for (const auto& achievement : AchievementList) {
        if (achievement->achieved)
            earned.push_back(achievement.get());
    }
    ASSERT_EQ(earned.size(), 2u);
    EXPECT_EQ(earned[0]->kind, 1);
    EXPECT_EQ(earned[1]->kind, 2);
    EXPECT_EQ(game.lastAchievement, earned[1]);
    // Loads the achievements from the store again, so the count below is about what was saved.
    MyLevel::GetAchievements();
    EXPECT_EQ(std::count_if(AchievementList.begin(), AchievementList.end(),
                            [](const auto& a) { return a->achieved; }),
              2)
        << "both are stored";
}

// One row of the rating table. An empty old means no earlier record; merged is the record text of
// status, moves and seconds; in stats \"|\" separates rows and \",\" separates cells.
struct WinCase {
    const char* name;
    std::optional<std::string> old;
    int moves;
    float seconds;
    std::string merged;
    bool newRecord, bestTime;
    std::string stats;
};

class LevelWinTest : public ::testing::TestWithParam<WinCase> {};

TEST_P(LevelWinTest, RatesMergesAndTabulates) {
    const WinCase& c = GetParam();
    // The third argument is the number of moves that rates as perfect: with 5, a win in 5 moves
    // gets status 2 and one in 7 moves gets status 1.
    LevelWin win = LevelWin::Rate(c.old, c.moves, 5, c.seconds);
    EXPECT_EQ(win.merged.Format(), c.merged);
    EXPECT_EQ(win.NewRecord(), c.newRecord);
    EXPECT_EQ(win.BestTime(), c.bestTime);
    EXPECT_EQ(win.StatsText(), c.stats);
}

// Each part of a record is merged by itself: \"1|9|3.5\" with 6 moves in 4.0 seconds becomes
// \"1|6|3.5\", new moves beside the old time. The Best row shows the old record, not the merged
// one, so that case still prints 9 moves. Without an earlier result to beat, neither newRecord nor
// bestTime is set.
INSTANTIATE_TEST_SUITE_P(
    Records, LevelWinTest,
    ::testing::Values(
        WinCase{"first_perfect", std::nullopt, 5, 12.3f, "2|5|12.3", false, false, ",Moves,Time|,5,12.3s"},
        WinCase{"first_solved", std::nullopt, 7, 12.3f, "1|7|12.3", false, false, ",Moves,Time|,7,12.3s"},
        WinCase{"slower_more_moves", std::string("1|6|9.8"), 7, 12.3f, "1|6|9.8", false, false,
                ",Moves,Time|Game,7,12.3s|Best,6,9.8s"},
        WinCase{"faster_more_moves", std::string("2|5|20"), 7, 12.3f, "2|5|12.3", false, true,
                ",Moves,Time|Game,7,12.3s|Best,5,20.0s"},
        WinCase{"fewer_moves_slower", std::string("1|9|3.5"), 6, 4.0f, "1|6|3.5", true, false,
                ",Moves,Time|Game,6,4.0s|Best,9,3.5s"},
        // A damaged record gives no old moves or time to keep.
        WinCase{"damaged", std::string("x"), 5, 2.0f, "2|5|2", false, false,
                ",Moves,Time|Game,5,2.0s|Best,-1,-1.0s"}),
    [](const auto& info) { return std::string(info.param.name); });
