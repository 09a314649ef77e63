/*
 * Splits each flow into straight runs once, on construction, and stores an entry per pipe, so
 * score() needs just a map lookup.
 */
#include "levelgen/StraightRuns.h"

#include "levelgen/SolverNames.h"
#include "solver/Grid.h"

#include <algorithm>

namespace levelgen {
namespace {

bool alongBorder(const Grid& grid, int a, int b) {
    int last = grid.size() - 1;
    if (grid.row(a) == grid.row(b)) {
        return grid.row(a) == 0 || grid.row(a) == last;
    }
    return grid.column(a) == 0 || grid.column(a) == last;
}

} // namespace

StraightRuns::StraightRuns(const Level& solution) {
    Grid grid(solution.size);
    for (const Flow& flow : solution.flows) {
        const std::vector<int>& s = flow.squares;
        const int count = static_cast<int>(s.size());
        // Runs as index ranges [first, last] of squares; pipe i joins squares i - 1 and i.
        int first = 0;
        for (int last = 1; last < count; ++last) {
            bool ends = last + 1 == count || s[last + 1] - s[last] != s[last] - s[last - 1];
            if (!ends) {
                continue;
            }
            bool border = alongBorder(grid, s[first], s[last]);
            for (int i = first + 1; i <= last; ++i) {
                // The depth counts the squares on the shorter side of a cut: a run of five squares
                // gives its four pipes 1, 2, 2, 1.
                entries_[std::minmax(s[i - 1], s[i])] = {std::min(i - first, last - i + 1), last - first + 1,
                                                         border};
            }
            // The corner square ends one run and starts the next, so both lengths include it.
            first = last;
        }
    }
}

int StraightRuns::score(Pipe pipe, int longerThan) const {
    // Sorting the pair matches the stored keys, so a pipe may be given in either direction.
    auto found = entries_.find(std::minmax(pipe.first, pipe.second));
    if (found == entries_.end() || found->second.runLength <= longerThan) {
        return 0;
    }
    return found->second.depth * (found->second.border ? 2 : 1);
}

} // namespace levelgen
