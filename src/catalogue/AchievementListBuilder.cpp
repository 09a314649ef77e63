/*
 * Turns the achievements text and the packs with levels into one list, with two entries per
 * source: one for solving and one for solving perfectly. Build places the board-count entries
 * first, in the order of the text, then the pack entries in catalogue order. The ids put together
 * here are what FormatAchieved writes and MarkAchieved looks for, so a change to their form cuts
 * the link to what is already stored.
 */
#include "catalogue/AchievementListBuilder.h"

#include "catalogue/LevelRecord.h"
#include "util/LenientNumber.h"
#include "util/TextSplit.h"

#include <set>

namespace {

// A field without a digit is refused whatever number it would read as; zero passes, a negative
// number does not.
bool IsBoardCount(const std::string& field) {
    return field.find_first_of("0123456789") != std::string::npos && util::ReadLenientInt(field) >= 0;
}

} // namespace

AchievementListBuilder::List
AchievementListBuilder::Build(const std::string& achievementsText,
                              const std::vector<std::unique_ptr<MyLevelGroup>>& groups) {
    List list;
    for (const std::string& line : util::split(achievementsText, '\n')) {
        const std::vector<std::string> fields = util::split(line, '|');
        // A line without a number of boards cannot say when it is reached.
        if (fields.size() < 2 || !IsBoardCount(fields[1])) {
            continue;
        }
        AddBoardCount(list, fields[0], util::ReadLenientInt(fields[1]));
    }
    for (const auto& group : groups) {
        if (group->hasLevels) {
            AddPack(list, *group);
        }
    }
    return list;
}

void AchievementListBuilder::AddBoardCount(List& list, const std::string& title, int boards) {
    const std::string number = std::to_string(boards);
    const std::string boardWord = boards > 1 ? " boards" : " board";
    for (int kind : {LevelRecord::Solved, LevelRecord::Perfect}) {
        const bool perfect = kind == LevelRecord::Perfect;
        // The id carries the number and the kind but not the title: 50 boards give NoLevels_50_1
        // and NoLevels_50_2, so a title can be reworded without losing the stored state.
        list.push_back(std::make_unique<MyAchievement>(
            "NoLevels_" + number + "_" + std::to_string(kind), perfect ? title + " - Perfection!" : title,
            "Complete " + number + boardWord + (perfect ? " perfectly!" : "."), boards, "", kind));
    }
}

// Pack entries carry the group's id and NoCount, the reverse of the board-count entries, which
// have a count and an empty pack.
void AchievementListBuilder::AddPack(List& list, const MyLevelGroup& group) {
    const std::string packTitle = group.NameAndPack();
    list.push_back(std::make_unique<MyAchievement>(group.id + "_1", packTitle + " Complete",
                                                   "Complete all levels in the pack.", MyAchievement::NoCount,
                                                   group.id, LevelRecord::Solved));
    list.push_back(std::make_unique<MyAchievement>(group.id + "_2", packTitle + " Perfect!",
                                                   "Complete all levels perfectly!", MyAchievement::NoCount,
                                                   group.id, LevelRecord::Perfect));
}

// Marks are only ever set here, so an entry that is already achieved stays so even when its id is
// not in the stored text.
void AchievementListBuilder::MarkAchieved(List& list, const std::string& storedIds) {
    const std::vector<std::string> lines = util::split(storedIds, '\n');
    const std::set<std::string> reached(lines.begin(), lines.end());
    for (auto& achievement : list) {
        if (reached.count(achievement->id) > 0) {
            achievement->achieved = true;
        }
    }
}

std::string AchievementListBuilder::FormatAchieved(const List& list) {
    std::string text;
    for (const auto& achievement : list) {
        if (achievement->achieved) {
            text += achievement->id + "\n";
        }
    }
    return text;
}
