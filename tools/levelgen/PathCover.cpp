/*
 * Keeps a board divided into paths and reshapes them by small random moves. randomStep() picks a
 * path end and a neighbouring square, and who owns that square decides between backbite(),
 * stealMiddle(), merge() and transferEnd(); now and then it splits a path instead. `paths_` and
 * `owner_` describe the same cover from two sides and must change together, which attach(),
 * replacePath(), addPath() and removePath() see to. The moves check their conditions before they
 * change anything, so a refused move leaves the cover as it was.
 */
#include "levelgen/PathCover.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

// One path per row meets the length rule only when `size` is at least kMinLength.
PathCover::PathCover(int size) : grid_(size), owner_(size * size, -1) {
    for (int r = 0; r < size; ++r) {
        std::vector<int> row;
        for (int c = 0; c < size; ++c) {
            row.push_back(r * size + c);
        }
        addPath(row);
    }
}

PathCover::PathCover(int size, std::vector<std::vector<int>> paths) : grid_(size), owner_(size * size, -1) {
    for (std::vector<int>& path : paths) {
        addPath(std::move(path));
    }
}

bool PathCover::randomStep(Rng& rng, int minPaths, int maxPaths) {
    if (pathCount() < maxPaths && rng.chance(4)) {
        return splitRandom(rng);
    }
    int path = rng.below(pathCount());
    bool atFront = rng.chance(50);
    int end = atFront ? paths_[path].front() : paths_[path].back();
    std::array<int, 4> around = grid_.neighbours(end);
    int square = around[rng.below(4)];
    if (square < 0) {
        return false;
    }
    int other = owner_[square];
    if (other == path) {
        return backbite(path, atFront, square);
    }
    const std::vector<int>& target = paths_[other];
    bool isEnd = target.front() == square || target.back() == square;
    if (!isEnd) {
        return stealMiddle(path, atFront, square, maxPaths);
    }
    // Above the maximum a merge is always tried, within the range in 15 of 100 cases, and at the
    // minimum not at all. A refused merge falls through to transferEnd(), which leaves the number
    // of paths alone.
    bool wantFewer = pathCount() > maxPaths || (pathCount() > minPaths && rng.chance(15));
    if (wantFewer && merge(path, atFront, square)) {
        return true;
    }
    return transferEnd(path, atFront, square);
}

bool PathCover::transferEnd(int taker, bool atFront, int square) {
    int giver = owner_[square];
    std::vector<int>& from = paths_[giver];
    // A giver of exactly kMinLength squares would end up too short, so it keeps its end.
    if (static_cast<int>(from.size()) <= kMinLength || wouldFillBlock(square, taker)) {
        return false;
    }
    if (from.front() == square) {
        from.erase(from.begin());
    } else {
        from.pop_back();
    }
    attach(taker, atFront, square);
    return true;
}

bool PathCover::stealMiddle(int taker, bool atFront, int square, int maxPaths) {
    int giver = owner_[square];
    const std::vector<int>& from = paths_[giver];
    int index = static_cast<int>(std::find(from.begin(), from.end(), square) - from.begin());
    int after = static_cast<int>(from.size()) - index - 1;
    // The square leaves a gap, so both remaining parts must stand as paths of their own: a giver
    // needs at least seven squares, and with seven only the middle one can go. The move adds a
    // path, hence the limit.
    if (pathCount() >= maxPaths || index < kMinLength || after < kMinLength ||
        wouldFillBlock(square, taker)) {
        return false;
    }
    // Both parts are copied before the cover changes, because replacePath() overwrites the vector
    // behind `from` and addPath() may move it.
    std::vector<int> head(from.begin(), from.begin() + index);
    std::vector<int> tail(from.begin() + index + 1, from.end());
    replacePath(giver, head);
    addPath(tail);
    attach(taker, atFront, square);
    return true;
}

bool PathCover::merge(int taker, bool atFront, int square) {
    int absorbed = owner_[square];
    if (mergeFillsBlock(taker, absorbed)) {
        return false;
    }
    std::vector<int> joined = paths_[taker];
    std::vector<int> other = paths_[absorbed];
    // Turns both paths so that the absorbed one starts at `square` and the taker ends at the
    // square beside it; only then does appending give a connected path.
    if (other.front() != square) {
        std::reverse(other.begin(), other.end());
    }
    if (atFront) {
        std::reverse(joined.begin(), joined.end());
    }
    joined.insert(joined.end(), other.begin(), other.end());
    // The order matters: removePath() may renumber the last path, which can be the taker, so
    // `taker` is valid only until then.
    replacePath(taker, joined);
    removePath(absorbed);
    return true;
}

// The path keeps the same squares, so neither its length nor the block rule needs checking. With
// end 0 and square 5, 0,1,2,7,12,11,10,5 becomes 10,11,12,7,2,1,0,5.
bool PathCover::backbite(int path, bool atFront, int square) {
    std::vector<int> squares = paths_[path];
    if (!atFront) {
        std::reverse(squares.begin(), squares.end());
    }
    int index = static_cast<int>(std::find(squares.begin(), squares.end(), square) - squares.begin());
    // Index 1 is the square the end is already joined to, so there is no new link to make.
    if (index < 2) {
        return false;
    }
    // Joining the end to a square further along and dropping the link before that square keeps one
    // simple path over the same squares, with a new end.
    std::reverse(squares.begin(), squares.begin() + index);
    replacePath(path, squares);
    return true;
}

bool PathCover::splitRandom(Rng& rng) {
    int path = rng.below(pathCount());
    const std::vector<int>& squares = paths_[path];
    int length = static_cast<int>(squares.size());
    if (length < 2 * kMinLength) {
        return false;
    }
    // Leaves at least kMinLength squares on either side: for length 8 the cut is 3, 4 or 5, giving
    // parts of 3 and 5, 4 and 4, or 5 and 3.
    int cut = kMinLength + rng.below(length - 2 * kMinLength + 1);
    return splitBetween(squares[cut - 1], squares[cut]);
}

bool PathCover::splitBetween(int a, int b) {
    int path = owner_[a];
    if (path < 0 || owner_[b] != path) {
        return false;
    }
    const std::vector<int>& squares = paths_[path];
    int ia = static_cast<int>(std::find(squares.begin(), squares.end(), a) - squares.begin());
    int ib = static_cast<int>(std::find(squares.begin(), squares.end(), b) - squares.begin());
    if (std::abs(ia - ib) != 1) {
        return false;
    }
    // The later of the two squares starts the tail, so a and b may come in either order. The head
    // keeps the path's number and the tail gets a new one at the end.
    int cut = std::max(ia, ib);
    int length = static_cast<int>(squares.size());
    if (cut < kMinLength || length - cut < kMinLength) {
        return false;
    }
    std::vector<int> head(squares.begin(), squares.begin() + cut);
    std::vector<int> tail(squares.begin() + cut, squares.end());
    replacePath(path, head);
    addPath(tail);
    return true;
}

Level PathCover::toLevel() const {
    Level level;
    level.size = grid_.size();
    for (int p = 0; p < pathCount(); ++p) {
        level.flows.push_back({p, paths_[p]});
    }
    return level;
}

// Looks at the blocks that contain `square`, up to four and fewer at the border, and counts
// `square` as belonging to `path` whoever owns it now.
bool PathCover::wouldFillBlock(int square, int path) const {
    int n = grid_.size();
    int r = grid_.row(square);
    int c = grid_.column(square);
    for (int top = std::max(0, r - 1); top <= std::min(r, n - 2); ++top) {
        for (int left = std::max(0, c - 1); left <= std::min(c, n - 2); ++left) {
            int corner = top * n + left;
            bool filled = true;
            for (int s : {corner, corner + 1, corner + n, corner + n + 1}) {
                if (s != square && owner_[s] != path) {
                    filled = false;
                }
            }
            if (filled) {
                return true;
            }
        }
    }
    return false;
}

bool PathCover::mergeFillsBlock(int keep, int absorbed) const {
    int n = grid_.size();
    auto joined = [&](int s) { return owner_[s] == keep || owner_[s] == absorbed; };
    // Blocks without an absorbed square can be skipped: the merge does not change who holds them.
    for (int square : paths_[absorbed]) {
        int r = grid_.row(square);
        int c = grid_.column(square);
        for (int top = std::max(0, r - 1); top <= std::min(r, n - 2); ++top) {
            for (int left = std::max(0, c - 1); left <= std::min(c, n - 2); ++left) {
                int corner = top * n + left;
                if (joined(corner) && joined(corner + 1) && joined(corner + n) && joined(corner + n + 1)) {
                    return true;
                }
            }
        }
    }
    return false;
}

void PathCover::attach(int path, bool atFront, int square) {
    std::vector<int>& squares = paths_[path];
    if (atFront) {
        squares.insert(squares.begin(), square);
    } else {
        squares.push_back(square);
    }
    owner_[square] = path;
}

// Squares the path loses keep their old owner here, so the caller must give them to another path.
void PathCover::replacePath(int index, std::vector<int> squares) {
    for (int s : squares) {
        owner_[s] = index;
    }
    paths_[index] = std::move(squares);
}

void PathCover::addPath(std::vector<int> squares) {
    paths_.emplace_back();
    replacePath(pathCount() - 1, std::move(squares));
}

void PathCover::removePath(int index) {
    int last = pathCount() - 1;
    if (index != last) {
        // The last path fills the gap and takes over its number, so path numbers held from before
        // are no longer reliable. The removed path's squares must already have a new owner.
        replacePath(index, std::move(paths_[last]));
    }
    paths_.pop_back();
}

} // namespace levelgen
