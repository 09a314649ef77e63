#pragma once

#include "solver/Grid.h"
#include "solver/Level.h"

#include <utility>
#include <vector>

namespace CaDiCaL {
class Solver;
}

namespace solver {

// The propositional form of a puzzle: every square holds a code naming its flow, in codeBits()
// variables, and one variable per pair of neighbouring squares says a pipe runs between them. Ends
// hold their flow's code and have exactly one pipe, every other square exactly two, and squares
// joined by a pipe hold the same code. So a pipe leaving an end can only arrive at the other end of
// its flow, and every model is a set of paths joining each pair plus, possibly, closed loops away
// from the ends; loops are not excluded here but cut lazily by the solver, which is far cheaper
// than encoding connectivity up front.
class FlowEncoding {
public:
    enum class Codes {
        // The flow's number in binary: for every pipe it guesses the search follows a few times
        // fewer implications, which halves the slowest solves of the biggest shipped boards.
        Binary,
        // One bit per flow, at least one of them set: a single literal keeps a flow off a square,
        // as corridors need.
        OneHot,
    };

    FlowEncoding(const Level& puzzle, Codes codes);

    void addTo(CaDiCaL::Solver& solver) const;

    int flowCount() const { return flowCount_; }
    int codeBits() const { return codeBits_; }
    int edgeCount() const { return static_cast<int>(edges_.size()); }
    const std::pair<int, int>& edge(int index) const { return edges_[index]; }
    int codeVariable(int square, int bit) const { return 1 + square * codeBits_ + bit; }
    // The literal saying that bit `bit` of the square's code is that of the flow's.
    int codeLiteral(int square, int flow, int bit) const;
    // Makes the search guess the flow's code first on the square.
    void preferFlow(CaDiCaL::Solver& solver, int square, int flow) const;
    // With one-hot codes: the literal that keeps the flow off the square.
    int notFlowLiteral(int square, int flow) const { return -codeVariable(square, flow); }
    int edgeVariable(int index) const { return 1 + grid_.squareCount() * codeBits_ + index; }
    const Grid& grid() const { return grid_; }
    // The edge between two neighbouring squares, -1 for squares that are not neighbours.
    int edgeIndex(int a, int b) const;

private:
    void addSquareCode(CaDiCaL::Solver& solver, int square) const;
    void addDegree(CaDiCaL::Solver& solver, int square) const;
    void addEqualCodes(CaDiCaL::Solver& solver, int index) const;
    void addNoSmallLoops(CaDiCaL::Solver& solver) const;

    Grid grid_;
    int flowCount_;
    Codes codes_;
    int codeBits_;
    std::vector<int> endFlow_;               // flow whose end lies on the square, or -1
    std::vector<std::pair<int, int>> edges_; // neighbouring squares, lower number first
    std::vector<std::vector<int>> edgesAt_;  // per square: indices of its edges
};

} // namespace solver
