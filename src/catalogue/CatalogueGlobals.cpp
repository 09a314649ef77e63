/*
 * Holds the state that MyLevel's methods share; it starts out empty or zero until they load it.
 */
#include "catalogue/CatalogueGlobals.h"

std::vector<std::unique_ptr<MyLevelGroup>> LevelGroups;
std::map<std::string, MyLevelGroup*> GroupLookup;
int LevelGroupNo = 0;

std::map<std::string, std::string> MyProgress;
std::set<std::string> UnlockedPacks;
std::string PackUnlocked;

std::vector<std::unique_ptr<MyAchievement>> AchievementList;

int NoHints = 0;
std::string CoinsToHintsUpgrade;
std::string FacebookStatus;

void ResetCatalogueGlobals() {
    // The lookup holds plain pointers into LevelGroups, so it is emptied before the groups it
    // points to are destroyed.
    GroupLookup.clear();
    LevelGroups.clear();
    LevelGroupNo = 0;
    MyProgress.clear();
    UnlockedPacks.clear();
    PackUnlocked.clear();
    AchievementList.clear();
    NoHints = 0;
    CoinsToHintsUpgrade.clear();
    FacebookStatus.clear();
}
