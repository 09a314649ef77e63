#include "solver/FlowEncoding.h"

#include <cadical.hpp>

namespace solver {
namespace {

void addClause(CaDiCaL::Solver& solver, std::initializer_list<int> literals) {
    for (int literal : literals) {
        solver.add(literal);
    }
    solver.add(0);
}

void addClause(CaDiCaL::Solver& solver, const std::vector<int>& literals) {
    for (int literal : literals) {
        solver.add(literal);
    }
    solver.add(0);
}

int binaryDigits(int flows) {
    int bits = 1;
    while ((1 << bits) < flows) {
        ++bits;
    }
    return bits;
}

} // namespace

FlowEncoding::FlowEncoding(const Level& puzzle, Codes codes)
    : grid_(puzzle.size), flowCount_(static_cast<int>(puzzle.flows.size())), codes_(codes),
      codeBits_(codes == Codes::Binary ? binaryDigits(flowCount_) : flowCount_),
      endFlow_(puzzle.squareCount(), -1), edgesAt_(puzzle.squareCount()) {
    for (int f = 0; f < flowCount_; ++f) {
        endFlow_[puzzle.flows[f].firstEnd()] = f;
        endFlow_[puzzle.flows[f].secondEnd()] = f;
    }
    for (int square = 0; square < grid_.squareCount(); ++square) {
        for (int other : grid_.neighbours(square)) {
            if (other > square) {
                edgesAt_[square].push_back(static_cast<int>(edges_.size()));
                edgesAt_[other].push_back(static_cast<int>(edges_.size()));
                edges_.emplace_back(square, other);
            }
        }
    }
}

void FlowEncoding::addTo(CaDiCaL::Solver& solver) const {
    for (int square = 0; square < grid_.squareCount(); ++square) {
        addSquareCode(solver, square);
        addDegree(solver, square);
    }
    for (int index = 0; index < edgeCount(); ++index) {
        addEqualCodes(solver, index);
    }
    addNoSmallLoops(solver);
}

// Four pipes round a 2 x 2 block would form a closed loop on their own.
void FlowEncoding::addNoSmallLoops(CaDiCaL::Solver& solver) const {
    const int n = grid_.size();
    for (int r = 0; r + 1 < n; ++r) {
        for (int c = 0; c + 1 < n; ++c) {
            int s = r * n + c;
            addClause(solver, {-edgeVariable(edgeIndex(s, s + 1)), -edgeVariable(edgeIndex(s, s + n)),
                               -edgeVariable(edgeIndex(s + 1, s + n + 1)),
                               -edgeVariable(edgeIndex(s + n, s + n + 1))});
        }
    }
}

int FlowEncoding::edgeIndex(int a, int b) const {
    for (int index : edgesAt_[a]) {
        if (edges_[index].first == b || edges_[index].second == b) {
            return index;
        }
    }
    return -1;
}

int FlowEncoding::codeLiteral(int square, int flow, int bit) const {
    bool set = codes_ == Codes::Binary ? ((flow >> bit) & 1) != 0 : bit == flow;
    return set ? codeVariable(square, bit) : -codeVariable(square, bit);
}

void FlowEncoding::preferFlow(CaDiCaL::Solver& solver, int square, int flow) const {
    for (int bit = 0; bit < codeBits_; ++bit) {
        solver.phase(codeLiteral(square, flow, bit));
    }
}

// A square away from the ends needs no clause for soundness: a square joined to an end takes that
// end's code through the pipes, and any other code can only sit on a closed loop, which is cut later.
// With one-hot codes "at least one flow" is added all the same, so that ruling out all flows but one
// fixes the last. "At most one" is left out: the pipes carry it, and it makes the search markedly
// slower.
void FlowEncoding::addSquareCode(CaDiCaL::Solver& solver, int square) const {
    int end = endFlow_[square];
    if (end >= 0) {
        for (int bit = 0; bit < codeBits_; ++bit) {
            addClause(solver, {codeLiteral(square, end, bit)});
        }
    } else if (codes_ == Codes::OneHot) {
        std::vector<int> atLeastOne;
        for (int f = 0; f < flowCount_; ++f) {
            atLeastOne.push_back(codeVariable(square, f));
        }
        addClause(solver, atLeastOne);
    }
}

void FlowEncoding::addDegree(CaDiCaL::Solver& solver, int square) const {
    std::vector<int> vars;
    for (int index : edgesAt_[square]) {
        vars.push_back(edgeVariable(index));
    }
    const int n = static_cast<int>(vars.size());
    if (endFlow_[square] >= 0) {
        // Exactly one pipe leaves an end.
        addClause(solver, vars);
        for (int i = 0; i < n; ++i) {
            for (int j = i + 1; j < n; ++j) {
                addClause(solver, {-vars[i], -vars[j]});
            }
        }
        return;
    }
    // Exactly two: no three together, and among any n - 1 of them at least one.
    for (int i = 0; i < n; ++i) {
        for (int j = i + 1; j < n; ++j) {
            for (int k = j + 1; k < n; ++k) {
                addClause(solver, {-vars[i], -vars[j], -vars[k]});
            }
        }
    }
    for (int skip = 0; skip < n; ++skip) {
        std::vector<int> others;
        for (int i = 0; i < n; ++i) {
            if (i != skip) {
                others.push_back(vars[i]);
            }
        }
        addClause(solver, others);
    }
}

void FlowEncoding::addEqualCodes(CaDiCaL::Solver& solver, int index) const {
    auto [a, b] = edges_[index];
    int pipe = edgeVariable(index);
    for (int bit = 0; bit < codeBits_; ++bit) {
        addClause(solver, {-pipe, -codeVariable(a, bit), codeVariable(b, bit)});
        addClause(solver, {-pipe, codeVariable(a, bit), -codeVariable(b, bit)});
    }
}

} // namespace solver
