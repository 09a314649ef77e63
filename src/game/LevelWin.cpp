/*
 * Rates a finished game and merges it with the level's earlier best, value by value, while the
 * texts and record checks compare the game with that earlier best alone.
 */
#include "game/LevelWin.h"

#include "frame/TarnoUtil.h"

#include <algorithm>

namespace {

// The better of an old and a new value, where an old value of -1 is no value.
template <class T, class Better> T Merge(T old, T current, Better better) {
    return old == T(-1) ? current : better(old, current);
}

} // namespace

LevelWin LevelWin::Rate(const std::optional<std::string>& oldRecord, int moves, int flows, float seconds) {
    LevelWin win;
    win.moves = moves;
    win.seconds = seconds;
    win.perfect = moves == flows;
    const int status = win.perfect ? LevelRecord::Perfect : LevelRecord::Solved;
    LevelRecord none;
    none.status = -1;
    if (oldRecord) {
        win.old = LevelRecord::Parse(*oldRecord);
        none = *win.old;
    }
    auto smaller = [](auto a, auto b) { return std::min(a, b); };
    auto larger = [](auto a, auto b) { return std::max(a, b); };
    // Each value is merged by itself, so the best moves and the best time may come from different
    // games: an old 7 moves in 20 s and a new 6 moves in 25 s are stored as 6 moves and 20 s.
    win.merged.status = Merge(none.status, status, larger);
    win.merged.moves = Merge(none.moves, moves, smaller);
    win.merged.seconds = Merge(none.seconds, seconds, smaller);
    return win;
}

std::string LevelWin::StatsText() const {
    std::string text = ",Moves,Time|";
    text += std::string(old ? "Game" : "") + "," + TarnoUtil::IntToString(moves) + "," +
            TarnoUtil::GetTimeSecs(seconds);
    if (old) {
        text += "|Best," + TarnoUtil::IntToString(old->moves) + "," + TarnoUtil::GetTimeSecs(old->seconds);
    }
    return text;
}

bool LevelWin::NewRecord() const {
    // Equalling the old best is no record, and neither is a first win, for which old is empty.
    return old && moves < old->moves;
}

bool LevelWin::BestTime() const {
    return old && seconds < old->seconds;
}
