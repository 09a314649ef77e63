#pragma once

#include "solver/Level.h"

namespace solver {

// Colour the board like a chessboard: every pipe steps from one colour to the other, so a flow
// whose ends share a colour covers one square more of that colour, and any other flow as many of
// each. A board covered by its flows therefore has as many more light squares than dark ones as
// the flows' ends say. A search cannot see this count and may spend minutes proving a board that
// breaks it unsolvable.
class ChessboardParity {
public:
    // False when no way of filling the board can exist. Needs a puzzle whose ends are on the board.
    static bool allowsCover(const Level& puzzle);
};

} // namespace solver
