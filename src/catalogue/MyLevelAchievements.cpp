/*
 * Ties the global achievement list to its stored ids. GetAchievementList needs the packs loaded
 * and creates fresh entries without marks, so GetAchievements has to follow it each time. A mark
 * set on an entry is stored once SaveAchievements runs.
 */
#include "catalogue/AchievementListBuilder.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "frame/TarnoUtil.h"

namespace {

const char* const AchievementsKey = "my_achievements";

} // namespace

void MyLevel::GetAchievementList() {
    AchievementList = AchievementListBuilder::Build(TarnoUtil::ReadFile("achievements.txt"), LevelGroups);
}

void MyLevel::GetAchievements() {
    AchievementListBuilder::MarkAchieved(AchievementList, TarnoUtil::GetPrefString(AchievementsKey, ""));
}

void MyLevel::SaveAchievements() {
    TarnoUtil::SetPrefString(AchievementsKey, AchievementListBuilder::FormatAchieved(AchievementList));
}

void MyLevel::ResetAchievements() {
    for (auto& achievement : AchievementList) {
        achievement->achieved = false;
    }
    // With no entry achieved the formatted text would be empty as well, so it is written directly.
    TarnoUtil::SetPrefString(AchievementsKey, "");
}
