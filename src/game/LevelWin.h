#pragma once

#include "catalogue/LevelRecord.h"

#include <optional>
#include <string>

// One won game of a pack's level, rated and set against the level's stored best: what is stored
// afterwards and what the end of the level tells the player.
struct LevelWin {
    int moves = 0;
    float seconds = 0;
    bool perfect = false;
    // The stored best before this game, when there was one.
    std::optional<LevelRecord> old;
    // The best of all games including this one, as it is stored.
    LevelRecord merged;

    // Perfect when the moves equal the number of flows.
    static LevelWin Rate(const std::optional<std::string>& oldRecord, int moves, int flows, float seconds);

    // Rows separated by "|", cells by ",": the header, this game, and the old best when there was one.
    std::string StatsText() const;
    // Fewer moves, or a shorter time, than the best of the earlier games.
    bool NewRecord() const;
    bool BestTime() const;
};
