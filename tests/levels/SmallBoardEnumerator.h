#pragma once

#include "solver/Grid.h"
#include "solver/Level.h"

#include <cstddef>
#include <vector>

// Counts the solutions of a tiny puzzle by trying every simple path for every flow in turn. Slow,
// but too plain to share a mistake with the SAT encoding it is compared against.
class SmallBoardEnumerator {
public:
    explicit SmallBoardEnumerator(const solver::Level& puzzle)
        : puzzle_(puzzle), grid_(puzzle.size), used_(puzzle.squareCount(), false) {}

    // Stops counting at `limit`.
    int count(int limit) {
        limit_ = limit;
        found_ = 0;
        for (const solver::Flow& flow : puzzle_.flows) {
            used_[flow.firstEnd()] = true;
            used_[flow.secondEnd()] = true;
        }
        placeFlow(0);
        return found_;
    }

private:
    void placeFlow(std::size_t index) {
        if (found_ >= limit_) {
            return;
        }
        if (index == puzzle_.flows.size()) {
            bool full = true;
            for (bool u : used_) {
                full = full && u;
            }
            found_ += full ? 1 : 0;
            return;
        }
        extend(index, puzzle_.flows[index].firstEnd());
    }

    void extend(std::size_t index, int head) {
        int target = puzzle_.flows[index].secondEnd();
        for (int next : grid_.neighbours(head)) {
            if (next < 0) {
                continue;
            }
            if (next == target) {
                placeFlow(index + 1);
            } else if (!used_[next]) {
                used_[next] = true;
                extend(index, next);
                used_[next] = false;
            }
        }
    }

    const solver::Level& puzzle_;
    solver::Grid grid_;
    std::vector<bool> used_;
    int limit_ = 0;
    int found_ = 0;
};
