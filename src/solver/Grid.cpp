/*
 * Compares rows and columns separately so that row edges do not wrap: at size 5, squares 4 and 5
 * are not adjacent.
 */
#include "solver/Grid.h"

#include <cstdlib>

namespace solver {

bool Grid::adjacent(int a, int b) const {
    int dr = std::abs(row(a) - row(b));
    int dc = std::abs(column(a) - column(b));
    return dr + dc == 1;
}

std::array<int, 4> Grid::neighbours(int square) const {
    int r = row(square);
    int c = column(square);
    return {r > 0 ? square - size_ : -1, c > 0 ? square - 1 : -1, c + 1 < size_ ? square + 1 : -1,
            r + 1 < size_ ? square + size_ : -1};
}

} // namespace solver
