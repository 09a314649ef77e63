/*
 * Packs the squares of all flows back to back into one array, with an entry per flow giving the
 * start and length of its run. Restoring cuts that run out again.
 */
#include "model/PathsSnapshot.h"

PathsSnapshot PathsSnapshot::Of(const std::vector<std::unique_ptr<MyPath>>& paths) {
    PathsSnapshot snapshot;
    snapshot.entries_.reserve(paths.size());
    std::size_t total = 0;
    for (const auto& path : paths)
        total += path->squares.size();
    snapshot.squares_.reserve(total);
    for (const auto& path : paths) {
        // The start is the array's size before this flow's squares go in, so the entry must come
        // first: flows of 3 and 4 squares get runs (0, 3) and (3, 4).
        snapshot.entries_.push_back({path->number, path->color, path->endA, path->endB, path->breakIndex,
                                     path->hinted, static_cast<std::uint32_t>(snapshot.squares_.size()),
                                     static_cast<std::uint32_t>(path->squares.size())});
        snapshot.squares_.insert(snapshot.squares_.end(), path->squares.begin(), path->squares.end());
    }
    return snapshot;
}

void PathsSnapshot::CopyInto(std::size_t index, MyPath& to) const {
    // An index past the last flow throws std::out_of_range.
    const Entry& entry = entries_.at(index);
    to.number = entry.number;
    to.color = entry.color;
    to.endA = entry.endA;
    to.endB = entry.endB;
    to.breakIndex = entry.breakIndex;
    to.hinted = entry.hinted;
    const auto first = squares_.begin() + entry.firstSquare;
    to.squares.assign(first, first + entry.squareCount);
}

std::unique_ptr<MyPath> PathsSnapshot::MakeClone(std::size_t index) const {
    auto clone = std::make_unique<MyPath>();
    CopyInto(index, *clone);
    return clone;
}
