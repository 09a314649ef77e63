/*
 * Winds one path over a square grid and cuts it into pieces. The path is held twice, as squares in
 * path order and as each square's position in that order; after the constructor fills both,
 * reverseStretch changes them together so they stay inverse. The constructor lays a snake and
 * applies random end moves, weighing the hairpins a move would add before making it. Cutting
 * leaves the path untouched: it finds where 2 x 2 blocks become complete, walks the path once per
 * attempt placing cuts, then mends a tail that came out too short.
 */
#include "levelgen/WindingPath.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

WindingPath::WindingPath(int size, Rng& rng, int movesPerSquare, int hairpinPercent)
    : grid_(size), hairpinPercent_(hairpinPercent), position_(size * size) {
    // Odd rows run backwards so that each row starts beside the end of the one before: size 3
    // gives 0 1 2 5 4 3 6 7 8.
    for (int r = 0; r < size; ++r) {
        for (int c = 0; c < size; ++c) {
            squares_.push_back(r * size + (r % 2 == 0 ? c : size - 1 - c));
        }
    }
    for (int i = 0; i < grid_.squareCount(); ++i) {
        position_[squares_[i]] = i;
    }
    for (int move = 0; move < movesPerSquare * grid_.squareCount(); ++move) {
        backbite(rng);
    }
}

void WindingPath::backbite(Rng& rng) {
    int last = static_cast<int>(squares_.size()) - 1;
    bool atFront = rng.chance(50);
    int end = atFront ? squares_.front() : squares_.back();
    int neighbour = grid_.neighbours(end)[rng.below(4)];
    if (neighbour < 0) {
        return;
    }
    int at = position_[neighbour];
    // From the front, a neighbour at position 5 reverses positions 0 to 4: the old end lands at 4,
    // beside its new link, and the square that was at 4 becomes the front. A neighbour at position
    // 1 is already linked to the end, so the move does nothing.
    if (atFront && at > 1) {
        if (accepts(hairpinChange(end, neighbour, squares_[at - 1], neighbour), rng)) {
            reverseStretch(0, at - 1);
        }
    } else if (!atFront && at < last - 1) {
        if (accepts(hairpinChange(end, neighbour, squares_[at + 1], neighbour), rng)) {
            reverseStretch(at + 1, last);
        }
    }
}

bool WindingPath::linked(int a, int b) const {
    return std::abs(position_[a] - position_[b]) == 1;
}

// The corner is the block's top left square and must lie outside the last row and column. A path
// never closes a loop, so the count stops at 3, which marks a hairpin.
int WindingPath::linksInBlock(int corner) const {
    int n = grid_.size();
    return (linked(corner, corner + 1) ? 1 : 0) + (linked(corner, corner + n) ? 1 : 0) +
           (linked(corner + 1, corner + n + 1) ? 1 : 0) + (linked(corner + n, corner + n + 1) ? 1 : 0);
}

bool WindingPath::accepts(int hairpinChange, Rng& rng) const {
    if (hairpinPercent_ >= 100) {
        return true;
    }
    // A change of zero or less skips the loop and is kept without a draw. At 50 percent, a move
    // adding two hairpins is kept one time in four.
    for (int i = 0; i < hairpinChange; ++i) {
        if (!rng.chance(hairpinPercent_)) {
            return false;
        }
    }
    return true;
}

// Only the (at most four) blocks beside the two links that change can gain or lose a hairpin.
int WindingPath::hairpinChange(int added, int addedTo, int removed, int removedFrom) const {
    int n = grid_.size();
    auto blocksBeside = [&](int a, int b, std::vector<int>& corners) {
        int low = std::min(a, b);
        bool across = std::max(a, b) - low == 1;
        int r = grid_.row(low);
        int c = grid_.column(low);
        if (across) {
            if (r > 0)
                corners.push_back(low - n);
            if (r + 1 < n)
                corners.push_back(low);
        } else {
            if (c > 0)
                corners.push_back(low - 1);
            if (c + 1 < n)
                corners.push_back(low);
        }
    };
    auto holds = [&](int corner, int a, int b) {
        auto inside = [&](int s) {
            return s == corner || s == corner + 1 || s == corner + n || s == corner + n + 1;
        };
        return inside(a) && inside(b);
    };
    std::vector<int> corners;
    blocksBeside(added, addedTo, corners);
    blocksBeside(removed, removedFrom, corners);
    // The two links share a square, so one block can lie beside both; listed twice, its change
    // would count twice.
    std::sort(corners.begin(), corners.end());
    corners.erase(std::unique(corners.begin(), corners.end()), corners.end());
    int change = 0;
    for (int corner : corners) {
        // The path must still have its old order here. A block holding both links goes 3 + 1 - 1 =
        // 3 and counts as no change.
        int before = linksInBlock(corner);
        int after =
            before + (holds(corner, added, addedTo) ? 1 : 0) - (holds(corner, removed, removedFrom) ? 1 : 0);
        change += (after == 3 ? 1 : 0) - (before == 3 ? 1 : 0);
    }
    return change;
}

int WindingPath::hairpinCount() const {
    int n = grid_.size();
    int count = 0;
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            count += linksInBlock(r * n + c) == 3 ? 1 : 0;
        }
    }
    return count;
}

void WindingPath::reverseStretch(int first, int last) {
    std::reverse(squares_.begin() + first, squares_.begin() + last + 1);
    for (int i = first; i <= last; ++i) {
        position_[squares_[i]] = i;
    }
}

std::vector<int> WindingPath::blockStarts() const {
    int n = grid_.size();
    std::vector<int> start(grid_.squareCount(), -1);
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            int corner = r * n + c;
            int low = grid_.squareCount();
            int high = -1;
            for (int s : {corner, corner + 1, corner + n, corner + n + 1}) {
                low = std::min(low, position_[s]);
                high = std::max(high, position_[s]);
            }
            // When several blocks finish at one position, the latest start decides, as the
            // shortest piece can hold that one: blocks spanning 2 to 9 and 6 to 9 leave 6 at
            // position 9.
            start[high] = std::max(start[high], low);
        }
    }
    return start;
}

// The tail either takes squares from the piece before it (shrinking a piece never completes a block)
// or joins it whole when no block then lies inside the joined piece.
bool WindingPath::mendShortTail(std::vector<int>& cuts, const std::vector<int>& blockStart,
                                int minLength) const {
    const int length = grid_.squareCount();
    if (cuts.size() < 2) {
        return false;
    }
    int before = cuts[cuts.size() - 2];
    // With length 25, minLength 3 and last cuts 18 and 23, the tail of 2 grows to 3 by moving the
    // cut to 22, and the piece before keeps 4.
    if (length - minLength - before >= minLength) {
        cuts.back() = length - minLength;
        return true;
    }
    // The piece before the tail holds no whole block yet, so only blocks finishing inside the tail
    // can stop the join.
    for (int p = cuts.back(); p < length; ++p) {
        if (blockStart[p] >= before) {
            return false;
        }
    }
    cuts.pop_back();
    return true;
}

std::optional<std::vector<std::vector<int>>> WindingPath::cut(int pieces, int minLength, Rng& rng) const {
    // Other lengths leave another tail.
    for (int attempt = 0; attempt < kCutAttempts; ++attempt) {
        if (std::optional<std::vector<std::vector<int>>> made = cutOnce(pieces, minLength, rng)) {
            return made;
        }
    }
    return std::nullopt;
}

std::optional<std::vector<std::vector<int>>> WindingPath::cutOnce(int pieces, int minLength, Rng& rng) const {
    const int length = grid_.squareCount();
    // For 64 squares, 8 pieces and minLength 3, the mean is 8 and lengths are drawn from 3 to 13.
    const int mean = std::max(minLength, length / std::max(1, pieces));
    const int shortest = std::max(minLength, mean / 3);
    const int longest = std::max(shortest, mean * 5 / 3);
    auto drawLength = [&] { return shortest + rng.below(longest - shortest + 1); };

    std::vector<int> blockStart = blockStarts();
    std::vector<int> cuts{0};
    int wanted = drawLength();
    for (int p = 1; p < length; ++p) {
        // A forced cut can lie well behind p, so the distance may already be past the wanted
        // length, not just equal to it.
        if (p - cuts.back() >= wanted) {
            cuts.push_back(p);
            wanted = drawLength();
        }
        // The piece would now hold a whole block: end it inside that block's stretch, as early as
        // may be, which leaves the most room to the squares after it. Blocks span at least four
        // positions, so with minLength 3 the piece left behind is never too short.
        if (blockStart[p] >= cuts.back()) {
            // A piece starting at 10 that meets a block spanning 12 to 15 is cut at 13 with
            // minLength 3, leaving the block's first square behind.
            int earliest = std::max(blockStart[p] + 1, cuts.back() + minLength);
            if (earliest > p) {
                return std::nullopt;
            }
            cuts.push_back(earliest);
            wanted = drawLength();
        }
    }
    if (length - cuts.back() < minLength && !mendShortTail(cuts, blockStart, minLength)) {
        return std::nullopt;
    }
    // The closing bound lets each piece be read as the range between two neighbouring cuts.
    cuts.push_back(length);
    std::vector<std::vector<int>> out;
    for (size_t i = 1; i < cuts.size(); ++i) {
        out.emplace_back(squares_.begin() + cuts[i - 1], squares_.begin() + cuts[i]);
    }
    return out;
}

} // namespace levelgen
