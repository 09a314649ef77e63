#pragma once

#include "solver/Grid.h"
#include "solver/Level.h"

#include <utility>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace solver {

// The propositional form of a puzzle: one variable per (square, flow) saying the square belongs to
// the flow, one per pair of neighbouring squares saying a pipe runs between them. Ends have exactly
// one pipe, every other square exactly two, and a pipe joins squares of the same flow. Every model
// is then a set of paths joining each pair plus, possibly, closed loops away from the ends; loops
// are not excluded here but cut lazily by the solver, which is far cheaper than encoding
// connectivity up front.
class FlowEncoding {
public:
    explicit FlowEncoding(const Level& puzzle);

    void addTo(CaDiCaL::Solver& solver) const;

    int flowCount() const { return flowCount_; }
    int edgeCount() const { return static_cast<int>(edges_.size()); }
    const std::pair<int, int>& edge(int index) const { return edges_[index]; }
    int edgeVariable(int index) const { return 1 + grid_.squareCount() * flowCount_ + index; }
    int colorVariable(int square, int flow) const { return 1 + square * flowCount_ + flow; }
    const Grid& grid() const { return grid_; }
    // The edge between two neighbouring squares, -1 for squares that are not neighbours.
    int edgeIndex(int a, int b) const;

private:
    void addSquareColors(CaDiCaL::Solver& solver, int square) const;
    void addDegree(CaDiCaL::Solver& solver, int square) const;
    void addEdgeColors(CaDiCaL::Solver& solver, int index) const;
    void addNoSmallLoops(CaDiCaL::Solver& solver) const;

    Grid grid_;
    int flowCount_;
    std::vector<int> endFlow_;               // flow whose end lies on the square, or -1
    std::vector<std::pair<int, int>> edges_; // neighbouring squares, lower number first
    std::vector<std::vector<int>> edgesAt_;  // per square: indices of its edges
};

} // namespace solver
