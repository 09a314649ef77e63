#pragma once

#include "model/GridPoint.h"

#include <cstdint>
#include <vector>

// Picks one route among all monotone routes (each step one square towards the target, in x or in
// y) between two squares that avoid blocked squares. The routes are ordered as a depth-first search
// that tries the x step before the y step at every square would find them; the wanted route is the
// one at index (number of routes) div 2.
//
// Instead of listing the routes, it counts for every square of the rectangle how many routes run
// from it to the target, then walks from the start, at each square choosing the step whose block
// of routes holds the wanted index. Time and memory are linear in the rectangle's area.
class MonotoneRouteFinder {
public:
    // Counts stay exact while the number of monotone routes in the rectangle fits 64 bits; the
    // number of routes is at most C(dx + dy, dx), which C(67, 33) < 2^64 bounds for this span.
    static constexpr int kMaxSpan = 67;

    // `blocked` holds one entry per square of a board `columns` wide (x + y * columns), non-zero
    // for an obstacle. Both squares must lie on that board. Returns false, leaving `route`
    // untouched, when no route exists (or the span is beyond kMaxSpan).
    bool FindMiddleRoute(GridPoint from, GridPoint to, const std::vector<unsigned char>& blocked, int columns,
                         std::vector<GridPoint>& route);

    // Number of routes the last successful or failed search counted (0 when none).
    std::uint64_t lastRouteCount() const { return lastRouteCount_; }

private:
    std::vector<std::uint64_t> routesFrom_; // routes from each rectangle square to the target
    std::uint64_t lastRouteCount_ = 0;
};
