#include "game/GameLayer.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyAchievement.h"
#include "catalogue/MyLevel.h"
#include "catalogue/MyLevelGroup.h"
#include "frame/TarnoUtil.h"
#include "game/GameGlobals.h"
#include "model/MyGame.h"
#include "widgets/DialogLayer.h"

bool GameLayer::CheckDisplayWin(bool fromTouch) {
    // A level string that could not be read leaves an empty board, which counts as joined and full.
    if (game->paths.empty() || !game->AreAllPathsComplete())
        return false;
    if (game->AreAllSquaresFilled()) {
        if (won)
            return true;
        TarnoUtil::PlayEffect("win", 1.0f);
        if (mode == TimeTrialMode) {
            NextLevel();
            return true;
        }
        RecordWin();
        return true;
    }
    if (fromTouch && !ShownKeepPlaying) {
        ShownKeepPlaying = true;
        dialog->Show(DialogAlmostThere, "msg_almost_there", "msg_almost_there_text",
                     "msg_keep_playing|msg_get_hint", false, true);
    }
    return false;
}

// The clock stops, the game is rated and merged into the level's best, and later levels open.
// The solved board flashes every flow and stays as it is, closed to touches, with the status line
// showing the result.
void GameLayer::RecordWin() {
    game->FreezeTimeTaken();
    game->timeTaken = game->GetTimeTaken();
    const std::string id = LevelId();
    TarnoUtil::AnalyticsRecordEvent("Win_" + id);
    ++winCount;

    auto stored = MyProgress.find(id);
    std::optional<std::string> oldRecord;
    if (stored != MyProgress.end())
        oldRecord = stored->second;
    lastWin = LevelWin::Rate(oldRecord, game->moves, static_cast<int>(game->paths.size()), game->timeTaken);
    game->perfect = lastWin->perfect;
    MyProgress[id] = lastWin->merged.Format();
    MyLevel::SaveProgress();

    won = true;
    board->touchEnabled = false;
    for (const auto& flow : game->paths)
        board->DrawPath(*flow, true);
    SetButtons();
    ShowBestMoves();
    if (group && group->hasLevels)
        CheckAchievements();
    ShowEndLevel();
}

void GameLayer::ShowEndLevel() {
    endLevelLayer->Show(GetScreenshot(true), lastWin->perfect, lastWin->StatsText(), lastWin->NewRecord(),
                        lastWin->BestTime(), levelNo < levelCount);
}

void GameLayer::CheckAchievements() {
    const int solved = MyLevel::GetNoLevelsComplete(1, "");
    const int perfect = MyLevel::GetNoLevelsComplete(2, "");
    MyAchievement* last = nullptr;
    for (const auto& achievement : AchievementList) {
        if (achievement->achieved)
            continue;
        bool earned = false;
        if (achievement->count >= 0) {
            earned = (achievement->kind == 1 && solved >= achievement->count) ||
                     (achievement->kind == 2 && perfect >= achievement->count);
        } else if (!achievement->pack.empty()) {
            auto pack = GroupLookup.find(achievement->pack);
            earned = pack != GroupLookup.end() && pack->second->HasCompletedLevelBlocks(achievement->kind);
        }
        if (earned) {
            achievement->achieved = true;
            MyLevel::SaveAchievements();
            last = achievement.get();
            // Every one earned is announced, in list order: the pop-up shows them one after another.
            achievementLayer->Show(*achievement);
        }
    }
    if (last)
        lastAchievement = last;
}
