#pragma once

#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace levelgen {

// A puzzle part-way through being worked out by hand: every pipe between neighbouring squares is
// known to be there, known not to be, or open, and every square keeps the flows it may still belong
// to. Each deduction is one a person makes, from the plainest up; each returns whether it learned
// something and leaves the board marked broken when it finds the board cannot be finished.
//
// Copies are cheap (the grader tries a guess on a copy): the board's layout is shared between them
// and only the pipes and colours are copied.
class DeductionBoard {
public:
    enum class PipeState : int8_t { Open, Present, Absent };

    explicit DeductionBoard(const Level& puzzle);

    bool broken() const { return broken_; }
    int openPipes() const;
    int pipeCount() const { return static_cast<int>(layout_->pipes.size()); }
    PipeState pipe(int index) const { return state_[index]; }
    void setPipe(int index, PipeState value);

    // A square with as many pipes as it needs has no others; one with only as many possible pipes
    // as it needs has them all; a pipe joins squares of one flow only.
    bool forcedMoves();
    // No pipe may close a loop, and a square that no flow can reach from its ends is not its.
    bool deadEndsAndIsolation();
    // A square or pipe every way between a flow's two ends goes through belongs to that flow.
    bool bottlenecks();
    // Whether a pipe would extend a flow: one of its squares is an end or already has a pipe.
    bool extendsAFlow(int pipe) const;
    // Where a guess is likeliest to be right or to fail fast: an open pipe of the square with the
    // fewest open pipes, or -1 when none is open.
    int guessPipe() const;
    // Applies the deductions above, the plainest first, until none teaches anything more.
    void settle(bool withBottlenecks);

private:
    struct Link {
        int square;
        int pipe;
    };
    struct Layout {
        int squares = 0;
        std::vector<std::pair<int, int>> flowEnds;
        std::vector<int> endFlow;
        std::vector<std::pair<int, int>> pipes;
        std::vector<std::array<Link, 4>> links;
        std::vector<int> linkCount;
    };

    int needOf(int square) const { return layout_->endFlow[square] >= 0 ? 1 : 2; }
    bool narrowColors(int square, uint32_t colors);
    bool usable(int flow, const Link& link) const {
        return state_[link.pipe] != PipeState::Absent && (colors_[link.square] >> flow & 1u);
    }
    // Marks the squares reachable from `from` through possible pipes and squares that may hold
    // `flow`, in this thread's search marks, which keep them until the next search.
    void reach(int flow, int from);
    // Squares and pipes that every way between the flow's ends goes through, from one depth-first
    // search: the cut squares and bridges on the search tree's way to the far end. False when no way
    // is left.
    bool cutsBetweenEnds(int flow, std::vector<int>& squares, std::vector<int>& pipes) const;

    std::shared_ptr<const Layout> layout_;
    std::vector<PipeState> state_;
    std::vector<uint32_t> colors_;
    bool broken_ = false;
};

} // namespace levelgen
