#pragma once

#include "catalogue/MyAchievement.h"
#include "catalogue/MyLevelGroup.h"

#include <memory>
#include <string>
#include <vector>

// Builds the achievement list from "achievements.txt" (title "|" number of boards, one per line)
// and the packs of the catalogue, and reads and writes the stored ids of the reached ones.
class AchievementListBuilder {
public:
    using List = std::vector<std::unique_ptr<MyAchievement>>;

    static List Build(const std::string& achievementsText,
                      const std::vector<std::unique_ptr<MyLevelGroup>>& groups);
    // Ids that match no achievement are ignored.
    static void MarkAchieved(List& list, const std::string& storedIds);
    static std::string FormatAchieved(const List& list);

private:
    static void AddBoardCount(List& list, const std::string& title, int boards);
    static void AddPack(List& list, const MyLevelGroup& group);
};
