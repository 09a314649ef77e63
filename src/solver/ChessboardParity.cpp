#include "solver/ChessboardParity.h"

namespace solver {
namespace {

// +1 for a light square, -1 for a dark one; the top-left corner is light.
int shade(const Level& puzzle, int square) {
    return (square / puzzle.size + square % puzzle.size) % 2 == 0 ? 1 : -1;
}

} // namespace

bool ChessboardParity::allowsCover(const Level& puzzle) {
    // An odd board has one light square more than dark ones.
    const int boardSurplus = puzzle.squareCount() % 2;
    int flowSurplus = 0;
    for (const Flow& flow : puzzle.flows) {
        int first = shade(puzzle, flow.firstEnd());
        if (first == shade(puzzle, flow.secondEnd())) {
            flowSurplus += first;
        }
    }
    return flowSurplus == boardSurplus;
}

} // namespace solver
