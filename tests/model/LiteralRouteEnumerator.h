#pragma once

// The route search written out literally: a depth-first walk that lists every monotone route
// (x step before y step at every square), used as the reference the counting route finder must
// agree with. Only for tests and benchmarks: the number of routes grows as C(dx + dy, dx).

#include "model/GridPoint.h"

#include <cstddef>
#include <vector>

class LiteralRouteEnumerator {
public:
    LiteralRouteEnumerator(const std::vector<unsigned char>& blocked, int columns)
        : blocked_(blocked), columns_(columns) {}

    // Lists every route into `routes`; returns false (routes incomplete) once more than
    // `maxRoutes` were found.
    bool Enumerate(GridPoint from, GridPoint to, std::vector<std::vector<GridPoint>>& routes,
                   std::size_t maxRoutes) {
        routes.clear();
        maxRoutes_ = maxRoutes;
        overflow_ = false;
        std::vector<GridPoint> route;
        Walk(route, from.x, from.y, to.x, to.y, routes);
        return !overflow_;
    }

private:
    void Walk(const std::vector<GridPoint>& route, int x, int y, int x1, int y1,
              std::vector<std::vector<GridPoint>>& routes) {
        if (overflow_ || blocked_[static_cast<std::size_t>(x + y * columns_)] != 0)
            return;
        std::vector<GridPoint> longer = route;
        longer.push_back({x, y});
        if (x == x1 && y == y1) {
            if (routes.size() >= maxRoutes_) {
                overflow_ = true;
                return;
            }
            routes.push_back(longer);
        }
        if (x != x1)
            Walk(longer, x + (x1 > x ? 1 : -1), y, x1, y1, routes);
        if (y != y1)
            Walk(longer, x, y + (y1 > y ? 1 : -1), x1, y1, routes);
    }

    const std::vector<unsigned char>& blocked_;
    int columns_;
    std::size_t maxRoutes_ = 0;
    bool overflow_ = false;
};
