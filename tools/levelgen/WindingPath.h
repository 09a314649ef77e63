#pragma once

#include "levelgen/Rng.h"
#include "levelgen/SolverNames.h"
#include "solver/Grid.h"

#include <optional>
#include <vector>

namespace levelgen {

// One path through every square of the board, wound at random. It starts as a snake along the rows
// and is reshaped by backbite moves: an end is joined to a neighbouring square of the path and the
// link that closed the resulting loop is dropped, which reverses the stretch between them. Enough of
// these leave no trace of the snake's rows.
//
// A hairpin (the path running round three sides of a 2 x 2 block) forces a cut when the path is cut
// into flows, since no flow may fill a block. Moves that make hairpins can be kept only now and then,
// for boards that cannot afford many flows; refusing them outright would freeze the path.
class WindingPath {
public:
    // hairpinPercent: the chance, per hairpin it makes, that a move is kept.
    WindingPath(int size, Rng& rng, int movesPerSquare, int hairpinPercent = 100);

    const std::vector<int>& squares() const { return squares_; }
    // Where each square lies along the path.
    const std::vector<int>& positions() const { return position_; }
    // 2 x 2 blocks whose four squares follow each other along the path.
    int hairpinCount() const;

    // Cuts the path into consecutive pieces, each at least minLength squares long and
    // none holding all four squares of a 2 x 2 block. Piece lengths are drawn around the length
    // that gives `pieces` pieces; the blocks may ask for more cuts. Empty when some piece cannot
    // be made long enough.
    std::optional<std::vector<std::vector<int>>> cut(int pieces, int minLength, Rng& rng) const;

private:
    static constexpr int kCutAttempts = 8;

    std::optional<std::vector<std::vector<int>>> cutOnce(int pieces, int minLength, Rng& rng) const;
    void backbite(Rng& rng);
    bool accepts(int hairpinChange, Rng& rng) const;
    int hairpinChange(int added, int addedTo, int removed, int removedFrom) const;
    int linksInBlock(int corner) const;
    bool linked(int a, int b) const;
    void reverseStretch(int first, int last);
    // For every position: the lowest position of a block that is complete once the path reaches it.
    std::vector<int> blockStarts() const;
    bool mendShortTail(std::vector<int>& cuts, const std::vector<int>& blockStart, int minLength) const;

    Grid grid_;
    int hairpinPercent_;
    std::vector<int> squares_;
    std::vector<int> position_;
};

} // namespace levelgen
