#pragma once

#include <array>

namespace solver {

// Neighbourhood arithmetic on an N x N board numbered row by row from the top-left corner.
class Grid {
public:
    explicit Grid(int size) : size_(size) {}

    int size() const { return size_; }
    int squareCount() const { return size_ * size_; }
    int row(int square) const { return square / size_; }
    int column(int square) const { return square % size_; }
    bool adjacent(int a, int b) const;

    // Up to four neighbours; unused slots hold -1. Order: up, left, right, down.
    std::array<int, 4> neighbours(int square) const;

private:
    int size_;
};

} // namespace solver
