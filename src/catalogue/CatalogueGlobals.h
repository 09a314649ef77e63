#pragma once

#include "catalogue/MyAchievement.h"
#include "catalogue/MyLevelGroup.h"

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

// The catalogue is built once and lives for the whole process; the lookup points into it.
extern std::vector<std::unique_ptr<MyLevelGroup>> LevelGroups;
extern std::map<std::string, MyLevelGroup*> GroupLookup;
// Index into LevelGroups of the pack whose level selection is shown.
extern int LevelGroupNo;

// Level id or time-trial key -> stored record.
extern std::map<std::string, std::string> MyProgress;
extern std::set<std::string> UnlockedPacks;
// The pack opened last in this process.
extern std::string PackUnlocked;

extern std::vector<std::unique_ptr<MyAchievement>> AchievementList;

extern int NoHints;
// The notice of the coin conversion, until the game screen has shown it.
extern std::string CoinsToHintsUpgrade;
// The host's last answer to a screenshot post: "Y" posted, "YH" posted and a hint granted.
extern std::string FacebookStatus;

// Restores the initial values, for tests.
void ResetCatalogueGlobals();
