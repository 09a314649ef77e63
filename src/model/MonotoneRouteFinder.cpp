/*
 * Works on one table in coordinates relative to the start: a backward pass fills in route counts,
 * then a forward walk uses up the wanted index against them. The table is a member, so its memory
 * is reused by later searches.
 */
#include "model/MonotoneRouteFinder.h"

#include <cstdlib>

bool MonotoneRouteFinder::FindMiddleRoute(GridPoint from, GridPoint to,
                                          const std::vector<unsigned char>& blocked, int columns,
                                          std::vector<GridPoint>& route) {
    lastRouteCount_ = 0;
    const int dx = std::abs(to.x - from.x);
    const int dy = std::abs(to.y - from.y);
    if (dx + dy > kMaxSpan)
        return false;
    // With no distance along an axis the sign comes out as -1, but it is then only multiplied by
    // 0.
    const int sx = from.x < to.x ? 1 : -1;
    const int sy = from.y < to.y ? 1 : -1;
    const int width = dx + 1;
    const int height = dy + 1;

    // (i, j) counts steps taken from `from`; the table is filled from the target backwards.
    routesFrom_.assign(static_cast<std::size_t>(width) * height, 0);
    auto cell = [&](int i, int j) -> std::uint64_t& {
        return routesFrom_[static_cast<std::size_t>(j) * width + i];
    };
    auto isBlocked = [&](int i, int j) {
        const int x = from.x + sx * i;
        const int y = from.y + sy * j;
        return blocked[static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * columns] != 0;
    };
    for (int j = dy; j >= 0; --j) {
        for (int i = dx; i >= 0; --i) {
            // A blocked square keeps its count of 0. This includes the start and the target, so
            // blocking either means no route.
            if (isBlocked(i, j))
                continue;
            if (i == dx && j == dy) {
                cell(i, j) = 1;
                continue;
            }
            std::uint64_t count = 0;
            if (i < dx)
                count += cell(i + 1, j);
            if (j < dy)
                count += cell(i, j + 1);
            cell(i, j) = count;
        }
    }

    lastRouteCount_ = cell(0, 0);
    if (lastRouteCount_ == 0)
        return false;

    // For dx = 2 and dy = 1 there are 3 routes, so the index is 1. The x step leads to 2 routes
    // and is taken; the next x step leads to 1, so it is passed over, the index drops to 0 and y
    // is taken, then x.
    std::uint64_t wanted = lastRouteCount_ / 2;
    route.clear();
    route.reserve(static_cast<std::size_t>(dx + dy + 1));
    int i = 0;
    int j = 0;
    for (;;) {
        route.push_back({from.x + sx * i, from.y + sy * j});
        if (i == dx && j == dy)
            break;
        if (i < dx) {
            const std::uint64_t viaX = cell(i + 1, j);
            if (wanted < viaX) {
                ++i;
                continue;
            }
            wanted -= viaX;
        }
        ++j;
    }
    return true;
}
