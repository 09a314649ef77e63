#pragma once

#include "solver/Grid.h"
#include "solver/Level.h"

#include <cstdint>
#include <vector>

namespace solver {

// A rough idea of where each flow runs: every flow routed along a cheap way between its ends
// around the flows routed before it, and every other square given to the nearest route. It is
// seldom a solution, but on open boards of few long flows many solutions lie close to it.
class RouteGuess {
public:
    // Attempt 0 routes the flows with the closest ends first along shortest ways; every later
    // attempt routes them in an order of its own along ways bent at random, so that attempts differ.
    RouteGuess(const Level& puzzle, int attempt);

    // The flow guessed for each square; -1 where no route reaches.
    const std::vector<int>& flowOf() const { return flowOf_; }

private:
    static constexpr int kDetourWeight = 3;

    std::vector<int> routingOrder(const Level& puzzle, int attempt);
    void route(int from, int to, int flow);
    void spreadToNearestRoute();
    uint64_t nextRandom();

    Grid grid_;
    std::vector<int> flowOf_;
    uint64_t random_;
    int detourWeight_;
};

} // namespace solver
