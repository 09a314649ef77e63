#pragma once

#include <utility>
#include <vector>

namespace solver {

// Two neighbouring squares joined by a flow.
using Pipe = std::pair<int, int>;

// One flow of a level: its colour and its squares from one end to the other. A puzzle that only
// states the ends has two squares per flow; a solved level lists the whole pipe.
struct Flow {
    int color = 0;
    std::vector<int> squares;

    int firstEnd() const { return squares.front(); }
    int secondEnd() const { return squares.back(); }
};

struct Level {
    int size = 0;
    std::vector<Flow> flows;

    int squareCount() const { return size * size; }
};

} // namespace solver
