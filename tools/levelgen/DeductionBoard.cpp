#include "levelgen/DeductionBoard.h"

#include <cstddef>
#include <numeric>

namespace levelgen {
namespace {

// Joins pipes into chains, to tell whether a new pipe would close a loop.
class Chains {
public:
    explicit Chains(int squares) : parent_(squares) { std::iota(parent_.begin(), parent_.end(), 0); }
    int root(int square) {
        while (parent_[square] != square) {
            square = parent_[square] = parent_[parent_[square]];
        }
        return square;
    }
    // False when the two squares were already on one chain.
    bool join(int a, int b) {
        a = root(a);
        b = root(b);
        parent_[a] = b;
        return a != b;
    }

private:
    std::vector<int> parent_;
};

} // namespace

DeductionBoard::DeductionBoard(const Level& puzzle)
    : grid_(puzzle.size), endFlow_(puzzle.squareCount(), -1), links_(puzzle.squareCount()),
      reached_(puzzle.squareCount(), false), cameBy_(puzzle.squareCount(), -1) {
    const uint32_t allFlows = (1u << puzzle.flows.size()) - 1;
    colors_.assign(puzzle.squareCount(), allFlows);
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        const Flow& flow = puzzle.flows[f];
        flowEnds_.emplace_back(flow.firstEnd(), flow.secondEnd());
        for (int end : {flow.firstEnd(), flow.secondEnd()}) {
            endFlow_[end] = static_cast<int>(f);
            colors_[end] = 1u << f;
        }
    }
    for (int square = 0; square < grid_.squareCount(); ++square) {
        for (int other : grid_.neighbours(square)) {
            if (other > square) {
                links_[square].push_back({other, static_cast<int>(pipes_.size())});
                links_[other].push_back({square, static_cast<int>(pipes_.size())});
                pipes_.emplace_back(square, other);
            }
        }
    }
    state_.assign(pipes_.size(), PipeState::Open);
}

int DeductionBoard::openPipes() const {
    int open = 0;
    for (PipeState p : state_) {
        open += p == PipeState::Open ? 1 : 0;
    }
    return open;
}

void DeductionBoard::setPipe(int index, PipeState value) {
    state_[index] = value;
}

bool DeductionBoard::narrowColors(int square, uint32_t colors) {
    uint32_t narrowed = colors_[square] & colors;
    if (narrowed == colors_[square]) {
        return false;
    }
    colors_[square] = narrowed;
    broken_ = broken_ || narrowed == 0;
    return true;
}

bool DeductionBoard::forcedMoves() {
    bool learned = false;
    for (int square = 0; square < grid_.squareCount() && !broken_; ++square) {
        int present = 0;
        int open = 0;
        for (const Link& link : links_[square]) {
            present += state_[link.pipe] == PipeState::Present ? 1 : 0;
            open += state_[link.pipe] == PipeState::Open ? 1 : 0;
        }
        const int need = needOf(square);
        if (present > need || present + open < need) {
            broken_ = true;
            break;
        }
        if (open > 0 && (present == need || present + open == need)) {
            PipeState value = present == need ? PipeState::Absent : PipeState::Present;
            for (const Link& link : links_[square]) {
                if (state_[link.pipe] == PipeState::Open) {
                    state_[link.pipe] = value;
                }
            }
            learned = true;
        }
    }
    for (size_t index = 0; index < pipes_.size() && !broken_; ++index) {
        auto [a, b] = pipes_[index];
        uint32_t shared = colors_[a] & colors_[b];
        if (state_[index] == PipeState::Present) {
            learned = narrowColors(a, shared) || learned;
            learned = narrowColors(b, shared) || learned;
        } else if (state_[index] == PipeState::Open && shared == 0) {
            state_[index] = PipeState::Absent;
            learned = true;
        }
    }
    return learned;
}

bool DeductionBoard::deadEndsAndIsolation() {
    bool learned = false;
    Chains chains(grid_.squareCount());
    for (size_t index = 0; index < pipes_.size(); ++index) {
        if (state_[index] == PipeState::Present && !chains.join(pipes_[index].first, pipes_[index].second)) {
            broken_ = true;
            return true;
        }
    }
    for (size_t index = 0; index < pipes_.size(); ++index) {
        if (state_[index] == PipeState::Open &&
            chains.root(pipes_[index].first) == chains.root(pipes_[index].second)) {
            state_[index] = PipeState::Absent;
            learned = true;
        }
    }
    for (int f = 0; f < static_cast<int>(flowEnds_.size()) && !broken_; ++f) {
        const std::vector<bool>& reached = reach(f, flowEnds_[f].first, -1, -1);
        if (!reached[flowEnds_[f].second]) {
            broken_ = true;
            break;
        }
        for (int square = 0; square < grid_.squareCount(); ++square) {
            if (!reached[square] && (colors_[square] >> f & 1u)) {
                learned = narrowColors(square, ~(1u << f)) || learned;
            }
        }
    }
    return learned;
}

// Whatever every way between the ends goes through lies on any one way, so only the squares and
// pipes of one way found by the search need testing.
bool DeductionBoard::bottlenecks() {
    bool learned = false;
    for (int f = 0; f < static_cast<int>(flowEnds_.size()) && !broken_; ++f) {
        const uint32_t only = 1u << f;
        auto [first, second] = flowEnds_[f];
        if (!reach(f, first, -1, -1)[second]) {
            broken_ = true;
            break;
        }
        std::vector<int> wayPipes;
        for (int square = second; square != first;) {
            int pipe = cameBy_[square];
            wayPipes.push_back(pipe);
            square = pipes_[pipe].first == square ? pipes_[pipe].second : pipes_[pipe].first;
        }
        for (int pipe : wayPipes) {
            for (int candidate : {pipes_[pipe].first, pipes_[pipe].second}) {
                if (colors_[candidate] != only && !reach(f, first, candidate, -1)[second]) {
                    learned = narrowColors(candidate, only) || learned;
                }
            }
            if (state_[pipe] == PipeState::Open && !reach(f, first, -1, pipe)[second]) {
                state_[pipe] = PipeState::Present;
                learned = true;
            }
        }
    }
    return learned;
}

bool DeductionBoard::extendsAFlow(int pipe) const {
    for (int square : {pipes_[pipe].first, pipes_[pipe].second}) {
        if (endFlow_[square] >= 0) {
            return true;
        }
        for (const Link& link : links_[square]) {
            if (state_[link.pipe] == PipeState::Present) {
                return true;
            }
        }
    }
    return false;
}

int DeductionBoard::guessPipe() const {
    int best = -1;
    int fewest = 5;
    for (int square = 0; square < grid_.squareCount(); ++square) {
        int open = 0;
        int first = -1;
        for (const Link& link : links_[square]) {
            if (state_[link.pipe] == PipeState::Open) {
                first = first < 0 ? link.pipe : first;
                ++open;
            }
        }
        if (open > 0 && open < fewest) {
            fewest = open;
            best = first;
        }
    }
    return best;
}

void DeductionBoard::settle(bool withBottlenecks) {
    while (!broken_ && (forcedMoves() || deadEndsAndIsolation() || (withBottlenecks && bottlenecks()))) {
    }
}

const std::vector<bool>& DeductionBoard::reach(int flow, int from, int avoidSquare, int avoidPipe) {
    std::fill(reached_.begin(), reached_.end(), false);
    const uint32_t mask = 1u << flow;
    reached_[from] = true;
    stack_.assign(1, from);
    while (!stack_.empty()) {
        int square = stack_.back();
        stack_.pop_back();
        for (const Link& link : links_[square]) {
            if (reached_[link.square] || link.square == avoidSquare || link.pipe == avoidPipe ||
                state_[link.pipe] == PipeState::Absent || !(colors_[link.square] & mask)) {
                continue;
            }
            reached_[link.square] = true;
            cameBy_[link.square] = link.pipe;
            // A path cannot run on through the other flows' ends, nor through its own far end.
            if (endFlow_[link.square] < 0) {
                stack_.push_back(link.square);
            }
        }
    }
    return reached_;
}

} // namespace levelgen
