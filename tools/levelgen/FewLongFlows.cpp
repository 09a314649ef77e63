/*
 * Builds a solver test puzzle by slicing one random path over the board into consecutive flows.
 */
#include "levelgen/FewLongFlows.h"

#include "levelgen/Rng.h"
#include "levelgen/WindingPath.h"

#include <algorithm>

namespace levelgen {
namespace {

constexpr int kWindingMovesPerSquare = 40;
constexpr int kMinFlowLength = 3;

} // namespace

Level FewLongFlows::make(int size, int flows, uint64_t seed) {
    Rng rng(Rng::mix(size, flows, seed));
    WindingPath path(size, rng, kWindingMovesPerSquare);
    const std::vector<int>& squares = path.squares();
    Level puzzle;
    puzzle.size = size;
    int start = 0;
    for (int f = 0; f < flows; ++f) {
        int left = size * size - start;
        // Stays within 4 of an even share: 64 squares left for 4 flows give 12 to 20. The last
        // flow takes the remainder, so no square is left over.
        int length = f + 1 == flows ? left : std::max(kMinFlowLength, left / (flows - f) + rng.below(9) - 4);
        puzzle.flows.push_back({f, {squares[start], squares[start + length - 1]}});
        start += length;
    }
    return puzzle;
}

} // namespace levelgen
