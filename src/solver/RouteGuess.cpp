/*
 * Fills one map from square to flow in three stages, all run by the constructor: the ends are
 * marked, each flow is routed between its ends, and the squares left over are flooded from the
 * marked ones. Every stage treats marked squares as taken, so the routing order shapes the guess.
 * Shuffling and detours draw on one random state, so changing the number or order of draws changes
 * later guesses.
 */
#include "solver/RouteGuess.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <numeric>
#include <queue>

namespace solver {

RouteGuess::RouteGuess(const Level& puzzle, int attempt)
    : grid_(puzzle.size), flowOf_(puzzle.squareCount(), -1),
      random_(0x9e3779b97f4a7c15ULL * static_cast<uint64_t>(attempt + 1)),
      detourWeight_(attempt > 0 ? kDetourWeight : 0) {
    // All ends are marked before any routing, so that no route runs through another flow's end.
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        flowOf_[puzzle.flows[f].firstEnd()] = static_cast<int>(f);
        flowOf_[puzzle.flows[f].secondEnd()] = static_cast<int>(f);
    }
    for (int f : routingOrder(puzzle, attempt)) {
        route(puzzle.flows[f].firstEnd(), puzzle.flows[f].secondEnd(), f);
    }
    spreadToNearestRoute();
}

// Flows whose ends are close are the least likely to wall others off, so they go first.
std::vector<int> RouteGuess::routingOrder(const Level& puzzle, int attempt) {
    std::vector<int> order(puzzle.flows.size());
    std::iota(order.begin(), order.end(), 0);
    auto span = [&](int f) {
        int a = puzzle.flows[f].firstEnd();
        int b = puzzle.flows[f].secondEnd();
        return std::abs(grid_.row(a) - grid_.row(b)) + std::abs(grid_.column(a) - grid_.column(b));
    };
    // Stable, so flows of equal span keep their puzzle order whatever the library's sort.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return span(a) < span(b); });
    if (attempt > 0) {
        for (size_t i = order.size() - 1; i > 0; --i) {
            std::swap(order[i], order[nextRandom() % (i + 1)]);
        }
    }
    return order;
}

// The cheapest way over free squares; each step costs one plus, after the first attempt, a
// random detour weight. A flow that cannot get through is left to the spreading.
void RouteGuess::route(int from, int to, int flow) {
    const int count = grid_.squareCount();
    std::vector<int> cost(count, std::numeric_limits<int>::max());
    std::vector<int> cameFrom(count, -1);
    using Entry = std::pair<int, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    cost[from] = 0;
    open.push({0, from});
    while (!open.empty()) {
        auto [reached, square] = open.top();
        open.pop();
        // A square is pushed again when a cheaper way to it turns up, and its older, dearer
        // entries are dropped here. The target is not expanded, since a route ends there.
        if (reached > cost[square] || square == to) {
            continue;
        }
        for (int next : grid_.neighbours(square)) {
            // The target already carries its flow's mark, so it needs the exception to be
            // reachable.
            if (next < 0 || (flowOf_[next] >= 0 && next != to)) {
                continue;
            }
            // With a weight of 3 a step costs 1 to 4. It stays positive, which this search needs
            // for settled costs to be final.
            int step = 1 + (detourWeight_ > 0 ? static_cast<int>(nextRandom() % (detourWeight_ + 1)) : 0);
            if (reached + step < cost[next]) {
                cost[next] = reached + step;
                cameFrom[next] = square;
                open.push({cost[next], next});
            }
        }
    }
    if (cameFrom[to] < 0) {
        return;
    }
    for (int square = cameFrom[to]; square != from; square = cameFrom[square]) {
        flowOf_[square] = flow;
    }
}

// All marked squares start in the queue together, so the flows spread one step at a time and a
// free square goes to a nearest one; ties go to the square queued earlier. The queue grows while
// it is read, hence the index rather than an iterator.
void RouteGuess::spreadToNearestRoute() {
    std::vector<int> queue;
    for (int square = 0; square < grid_.squareCount(); ++square) {
        if (flowOf_[square] >= 0) {
            queue.push_back(square);
        }
    }
    for (size_t head = 0; head < queue.size(); ++head) {
        for (int next : grid_.neighbours(queue[head])) {
            if (next >= 0 && flowOf_[next] < 0) {
                flowOf_[next] = flowOf_[queue[head]];
                queue.push_back(next);
            }
        }
    }
}

// xorshift64: the guesses must be the same on every run and every machine.
uint64_t RouteGuess::nextRandom() {
    // These steps turn a state of zero into zero again, so the seed must not be zero; attempt + 1
    // sees to that for attempt 0.
    random_ ^= random_ << 13;
    random_ ^= random_ >> 7;
    random_ ^= random_ << 17;
    return random_;
}

} // namespace solver
