#pragma once

#include <memory>
#include <string>
#include <vector>

class MyLevelGroup;

// The boards a time trial draws from: every level of the packs with level files whose board has the
// chosen size. Boards may come up more than once in a run.
class TimeTrialCandidates {
public:
    TimeTrialCandidates() = delete;

    // Whether one line of a level file is a board of that size: longer than five characters, a
    // size item and at least three flows, and the size item's number equal to boardSize.
    static bool IsCandidate(const std::string& line, int boardSize);
    // The candidate lines of one level text, in order.
    static std::vector<std::string> FromText(const std::string& levels, int boardSize);
    // The candidates of every pack with levels, in catalogue order.
    static std::vector<std::string> Collect(const std::vector<std::unique_ptr<MyLevelGroup>>& groups,
                                            int boardSize);
    // One of the candidates, chosen with the game's seeded generator; empty when there is none.
    static std::string PickRandom(const std::vector<std::string>& candidates);
};
