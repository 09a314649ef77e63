#pragma once

#include "catalogue/GroupType.h"
#include "catalogue/MyLevelPage.h"

#include <string>
#include <vector>

// One entry of the level catalogue: a top-level tile, or a level pack with its level file and pages.
class MyLevelGroup {
public:
    static constexpr int LevelsPerPage = 30;
    // The highest level of a pack whose levels are all open.
    static constexpr int AllLevelsOpen = 999;

    GroupType type = GroupType::Pack;
    std::string id;
    bool hasLevels = false;
    std::string color;
    std::string name;
    std::string description;
    std::string prefix;
    std::string filePath;
    bool progressive = false;
    std::vector<MyLevelPage> pages;
    int levelCount = 0;

    // The pack's levels, one level string per line.
    std::string ReadLevels() const;
    std::string GetLevelId(int n, bool withPrefix) const;
    std::string NameAndPack() const;
    int GetMaxUnlockedLevel() const;
    int GetNoLevelsComplete(int minStatus) const;
    bool HasCompletedLevelBlocks(int minStatus) const;
    bool IsPaid() const;
    bool IsCustom() const;
};
