#pragma once

#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "solver/Grid.h"
#include "solver/Level.h"

#include <vector>

namespace levelgen {

// A partition of the board into simple paths, each at least three squares long and never filling a
// 2 x 2 block alone. Random local moves keep those rules while reshaping the paths; the generator
// uses them to draw a random candidate solution.
class PathCover {
public:
    static constexpr int kMinLength = 3;

    // Starts from one straight path per row.
    explicit PathCover(int size);
    // Starts from the given paths, which must cover the board and keep the rules above.
    PathCover(int size, std::vector<std::vector<int>> paths);

    int pathCount() const { return static_cast<int>(paths_.size()); }
    const std::vector<std::vector<int>>& paths() const { return paths_; }
    int ownerOf(int square) const { return owner_[square]; }

    // Tries one random move; keeps the number of paths within [minPaths, maxPaths] when it already
    // is, and moves it toward that range otherwise. Returns whether the cover changed.
    bool randomStep(Rng& rng, int minPaths, int maxPaths);

    // Cuts the path that holds both squares between them, if both parts stay long enough.
    bool splitBetween(int a, int b);

    // The paths as a level, colours 0, 1, ... in path order.
    Level toLevel() const;

private:
    bool transferEnd(int taker, bool atFront, int square);
    bool stealMiddle(int taker, bool atFront, int square, int maxPaths);
    bool merge(int taker, bool atFront, int square);
    bool backbite(int path, bool atFront, int square);
    bool splitRandom(Rng& rng);

    bool wouldFillBlock(int square, int path) const;
    bool mergeFillsBlock(int keep, int absorbed) const;
    void attach(int path, bool atFront, int square);
    void replacePath(int index, std::vector<int> squares);
    void addPath(std::vector<int> squares);
    void removePath(int index);

    Grid grid_;
    std::vector<std::vector<int>> paths_;
    std::vector<int> owner_;
};

} // namespace levelgen
