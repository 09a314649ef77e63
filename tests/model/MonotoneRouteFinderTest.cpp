/*
 * Checks the route finder, which counts the routes between two squares and picks the middle one
 * without listing them. Hand-made cases fix the order of routes and the result when there is none,
 * one large board checks that the count is exact, and random boards compare it with
 * LiteralRouteEnumerator, which does list them. Boards are flat arrays indexed x + y * columns,
 * where a value other than 0 is an obstacle.
 */
#include "model/MonotoneRouteFinder.h"
#include "LiteralRouteEnumerator.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

using Route = std::vector<GridPoint>;

Route FindMiddle(GridPoint from, GridPoint to, const std::vector<unsigned char>& blocked, int columns) {
    MonotoneRouteFinder finder;
    Route route;
    EXPECT_TRUE(finder.FindMiddleRoute(from, to, blocked, columns, route));
    return route;
}

} // namespace

// The middle is the route at index count / 2, counted from 0, in an order that puts the x step
// first. Two routes give index 1, the second; three also give index 1.
TEST(MonotoneRouteFinder, PicksTheMiddleRouteInXBeforeYOrder) {
    const std::vector<unsigned char> open(25, 0);
    struct Case {
        GridPoint from, to;
        Route expected;
    };
    const Case cases[] = {
        // Two routes: the second, which takes the y step first.
        {{1, 1}, {2, 2}, {{1, 1}, {1, 2}, {2, 2}}},
        // Three routes x-x-y, x-y-x, y-x-x: the middle one.
        {{0, 0}, {2, 1}, {{0, 0}, {1, 0}, {1, 1}, {2, 1}}},
        // Leftwards and upwards the steps still go x before y.
        {{2, 1}, {0, 0}, {{2, 1}, {1, 1}, {1, 0}, {0, 0}}},
        {{0, 0}, {3, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
        {{4, 4}, {4, 4}, {{4, 4}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindMiddle(c.from, c.to, open, 5), c.expected);
}

TEST(MonotoneRouteFinder, ReportsNoRouteWhenObstaclesCloseTheRectangle) {
    MonotoneRouteFinder finder;
    // A square off the board serves as a marker: when the search fails, the caller's route must be
    // left as it was.
    Route route{{9, 9}};
    std::vector<unsigned char> blocked(9, 0);
    blocked[1] = blocked[3] = 1; // both neighbours of the corner towards (2, 2)
    EXPECT_FALSE(finder.FindMiddleRoute({0, 0}, {2, 2}, blocked, 3, route));
    EXPECT_EQ(finder.lastRouteCount(), 0u);
    EXPECT_EQ(route, (Route{{9, 9}}));

    blocked.assign(9, 0);
    blocked[8] = 1; // the target itself
    EXPECT_FALSE(finder.FindMiddleRoute({0, 0}, {2, 2}, blocked, 3, route));
}

TEST(MonotoneRouteFinder, CountsStayExactOnTheLargestBoards) {
    // 30 x 30 corner to corner: C(58, 29) routes, far beyond what could be listed.
    MonotoneRouteFinder finder;
    const std::vector<unsigned char> open(30 * 30, 0);
    Route route;
    ASSERT_TRUE(finder.FindMiddleRoute({0, 0}, {29, 29}, open, 30, route));
    // The count is above 2^53, where a double can no longer hold every whole number, but fits in
    // 64 bits. The route has 29 + 29 = 58 steps and so 59 squares.
    EXPECT_EQ(finder.lastRouteCount(), 30067266499541040ull);
    EXPECT_EQ(route.size(), 59u);
    EXPECT_EQ(route.back(), (GridPoint{29, 29}));
}

TEST(MonotoneRouteFinder, AgreesWithTheLiteralEnumerationOnRandomBoards) {
    // The fixed seed repeats the same boards on each run with the same standard library, so a
    // reported trial number can be reproduced.
    std::mt19937 random(20130101);
    MonotoneRouteFinder finder;
    std::vector<std::vector<GridPoint>> routes;
    int compared = 0;
    int withoutRoute = 0;
    for (int trial = 0; trial < 6000; ++trial) {
        const int size = std::uniform_int_distribution<int>(2, 12)(random);
        const double density = std::uniform_real_distribution<double>(0.0, 0.45)(random);
        std::bernoulli_distribution isBlocked(density);
        std::vector<unsigned char> blocked(static_cast<std::size_t>(size * size));
        for (auto& square : blocked)
            square = isBlocked(random) ? 1 : 0;
        std::uniform_int_distribution<int> coordinate(0, size - 1);
        const GridPoint from{coordinate(random), coordinate(random)};
        const GridPoint to{coordinate(random), coordinate(random)};
        // The start is kept open, but the target may be blocked, which is one way to get a board
        // without a route.
        blocked[static_cast<std::size_t>(from.x + from.y * size)] = 0;

        LiteralRouteEnumerator enumerator(blocked, size);
        // Above 20000 routes the list is incomplete and can't serve as a reference, so the trial
        // is skipped.
        if (!enumerator.Enumerate(from, to, routes, 20000))
            continue;
        Route found;
        const bool any = finder.FindMiddleRoute(from, to, blocked, size, found);
        ASSERT_EQ(any, !routes.empty()) << "trial " << trial;
        ASSERT_EQ(finder.lastRouteCount(), routes.size()) << "trial " << trial;
        if (any) {
            // Enumerating x before y yields the routes in the finder's own order, so the same
            // index must give the same route.
            ASSERT_EQ(found, routes[routes.size() / 2]) << "trial " << trial;
            ++compared;
        } else {
            ++withoutRoute;
        }
    }
    // The random boards must exercise both outcomes for the comparison to mean anything.
    EXPECT_GT(compared, 3000);
    EXPECT_GT(withoutRoute, 100);
}
