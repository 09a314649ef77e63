/*
 * Walks each flow with a table from square to position, so a pipe's twin is found by looking at
 * neighbours instead of comparing pairs of pipes.
 */
#include "levelgen/ParallelPipes.h"

#include "levelgen/SolverNames.h"
#include "solver/Grid.h"

namespace levelgen {

std::vector<std::pair<Pipe, Pipe>> ParallelPipes::find(const Level& solution) {
    Grid grid(solution.size);
    std::vector<std::pair<Pipe, Pipe>> found;
    std::vector<int> indexOf(grid.squareCount(), -1);
    for (const Flow& flow : solution.flows) {
        const std::vector<int>& s = flow.squares;
        const int count = static_cast<int>(s.size());
        for (int i = 0; i < count; ++i) {
            indexOf[s[i]] = i;
        }
        for (int i = 0; i + 1 < count; ++i) {
            const int step = s[i + 1] - s[i];
            for (int beside : grid.neighbours(s[i])) {
                // Only a square across the pipe, later along the same flow, can start its twin.
                if (beside < 0 || beside == s[i + 1] || beside == s[i] - step || indexOf[beside] <= i) {
                    continue;
                }
                int j = indexOf[beside];
                // On a size 5 board, 0,1,2,3,8,13,12,11,10,5,6 yields pipes 0-1 and 5-6, both with
                // step 1.
                if (j + 1 < count && s[j + 1] == beside + step) {
                    found.push_back({{s[i], s[i + 1]}, {s[j], s[j + 1]}});
                }
            }
        }
        // Clearing this flow's squares keeps the next flow from pairing with them.
        for (int square : s) {
            indexOf[square] = -1;
        }
    }
    return found;
}

} // namespace levelgen
