#pragma once

#include "solver/Grid.h"
#include "solver/Level.h"
#include "solver/SolveLimit.h"
#include "solver/SolveResult.h"

#include <array>
#include <vector>

// A second way of counting solutions, to check the SAT solver on boards too big to enumerate: a
// depth-first search that grows every flow from both of its ends, always at the end with the fewest
// ways on, and drops a branch as soon as a square is left with too few ways in, a flow's ends can
// no longer meet, or a region of free squares can be filled by no flow. Each solution is reached by
// exactly one branch (every branch fixes the next square of one end), so counting the leaves counts
// solutions. It shares nothing with the SAT encoding. Fast on small boards of few long flows, it
// loses its way on big ones; its effort is the number of branches tried.
class PathSearch {
    using Level = solver::Level;
    using SolveLimit = solver::SolveLimit;
    using SolveResult = solver::SolveResult;

public:
    PathSearch(const Level& puzzle, const SolveLimit& limit);

    SolveResult run();

private:
    struct Choice {
        int flow = -1;
        int side = 0;
        int options = 5;
    };

    // Returns true once the search must end: two solutions found, or the limit reached.
    bool search();
    bool tryStep(int flow, int side, int square);
    bool tryJoin(int flow);
    Choice mostConstrainedEnd() const;
    int optionsOf(int flow, int side) const;
    bool headsMeet(int flow) const;
    bool anyDeadSquare() const;
    bool regionsFillable();
    void recordSolution();

    bool isFree(int square) const { return owner_[square] < 0; }
    bool isOpenHead(int square) const;

    const Level& puzzle_;
    const SolveLimit& limit_;
    solver::Grid grid_;
    std::vector<std::array<int, 4>> neighbours_;
    std::vector<int> owner_;                             // flow on the square, -1 when free
    std::vector<std::array<std::vector<int>, 2>> sides_; // per flow, squares grown from each end
    std::vector<bool> joined_;
    int freeCount_ = 0;
    int openFlows_ = 0;
    long branches_ = 0;
    bool undecided_ = false;
    std::vector<Level> solutions_;
    // Scratch for the region check, kept to spare allocations on every branch.
    std::vector<int> region_;
    std::vector<int> stack_;
    std::vector<int> touchMark_;
};
