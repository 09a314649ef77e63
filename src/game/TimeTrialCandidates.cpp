/*
 * Gathers the level lines of one board size from all packs that have levels, keeping their order
 * and any repeats, and draws one of them at random.
 */
#include "game/TimeTrialCandidates.h"

#include "catalogue/MyLevelGroup.h"
#include "frame/TarnoUtil.h"
#include "util/LenientNumber.h"

#include <cstdlib>

namespace {

constexpr std::size_t kShortestLine = 5;
constexpr std::size_t kFewestItems = 4; // the size and three flows

} // namespace

bool TimeTrialCandidates::IsCandidate(const std::string& line, int boardSize) {
    if (line.size() <= kShortestLine)
        return false;
    std::vector<std::string> items = TarnoUtil::split(line, ";");
    if (items.size() < kFewestItems)
        return false;
    // The size is the first field of the first item: "7,0;1,2;3,4;5,6" has four items and matches
    // a boardSize of 7.
    std::vector<std::string> sizeFields = TarnoUtil::split(items[0], ",");
    return !sizeFields.empty() && util::ReadLenientInt(sizeFields[0]) == boardSize;
}

std::vector<std::string> TimeTrialCandidates::FromText(const std::string& levels, int boardSize) {
    std::vector<std::string> found;
    for (std::string& line : TarnoUtil::split(levels, "\n")) {
        // Level files written on another system may end their lines with a carriage return.
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        // The carriage return has to be gone by now, or it would count towards the line's length
        // and stay in the stored level.
        if (IsCandidate(line, boardSize))
            found.push_back(std::move(line));
    }
    return found;
}

std::vector<std::string>
TimeTrialCandidates::Collect(const std::vector<std::unique_ptr<MyLevelGroup>>& groups, int boardSize) {
    std::vector<std::string> all;
    for (const auto& group : groups) {
        if (!group || !group->hasLevels)
            continue;
        std::vector<std::string> found = FromText(group->ReadLevels(), boardSize);
        all.insert(all.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
    }
    return all;
}

std::string TimeTrialCandidates::PickRandom(const std::vector<std::string>& candidates) {
    // An empty list would make the remainder below a division by zero.
    if (candidates.empty())
        return {};
    // lrand48 returns no negative numbers, so the cast keeps its value and the index stays inside
    // the list.
    return candidates[static_cast<std::size_t>(lrand48()) % candidates.size()];
}
