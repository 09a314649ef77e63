/*
 * Narrows a flow puzzle by elimination, holding a state for each pipe and, for each square, a bit
 * mask of the flows it may belong to. The constructor builds the adjacency tables that copies of
 * the board share, and the rules then only read them. Colour masks lose bits and never regain
 * them, and once broken_ is set nothing here clears it. The graph searches keep their marks in one
 * scratch area per thread, so the results of a search must be read before the next one starts on
 * that thread.
 */
#include "levelgen/DeductionBoard.h"

#include "solver/Grid.h"

#include <algorithm>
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
            // Each step also points the square at its grandparent, so chains get shorter as they
            // are walked and later lookups stay cheap.
            square = parent_[square] = parent_[parent_[square]];
        }
        return square;
    }
    // False when the two squares were already on one chain.
    bool join(int a, int b) {
        a = root(a);
        b = root(b);
        // When both squares already share a root this assigns the root to itself, which changes
        // nothing, so the test can wait until the return.
        parent_[a] = b;
        return a != b;
    }

private:
    std::vector<int> parent_;
};

// Marks of the searches over a board, kept per thread so that the many copies a grader makes of a
// board need none of their own. A new search takes a new stamp instead of clearing the marks.
struct SearchScratch {
    // A square counts as seen only while its mark equals the current stamp.
    std::vector<uint32_t> mark;
    uint32_t stamp = 0;
    std::vector<int> stack;
    std::vector<int> order;  // depth-first discovery time of each square
    std::vector<int> low;    // the earliest discovery time reachable below a square
    std::vector<int> parent; // the pipe the search came in by
    std::vector<int> nextLink;

    // Must run before each search. The arrays only grow, so a small board can use those left by a
    // bigger one. Old values in order, low, parent and nextLink do no harm, because a search reads
    // them only for squares it has itself entered.
    void start(int squares) {
        if (static_cast<int>(mark.size()) < squares) {
            mark.assign(squares, 0);
            order.assign(squares, 0);
            low.assign(squares, 0);
            parent.assign(squares, -1);
            nextLink.assign(squares, 0);
        }
        // When the 32-bit stamp wraps round to 0, marks from long ago could match the stamps to
        // come. They are cleared once, and counting restarts at 1 because 0 stands for a square
        // never seen.
        if (++stamp == 0) {
            std::fill(mark.begin(), mark.end(), 0);
            stamp = 1;
        }
        stack.clear();
    }
    bool seen(int square) const { return mark[square] == stamp; }
    void see(int square) { mark[square] = stamp; }
};

SearchScratch& scratch() {
    thread_local SearchScratch search;
    return search;
}

} // namespace

DeductionBoard::DeductionBoard(const Level& puzzle) {
    auto layout = std::make_shared<Layout>();
    Grid grid(puzzle.size);
    layout->squares = puzzle.squareCount();
    layout->endFlow.assign(layout->squares, -1);
    layout->links.resize(layout->squares);
    layout->linkCount.assign(layout->squares, 0);
    // One bit per flow: 3 flows give 0b111. The flow count must stay below 32, since shifting a
    // 32-bit value by 32 is undefined.
    const uint32_t allFlows = (1u << puzzle.flows.size()) - 1;
    colors_.assign(layout->squares, allFlows);
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        const Flow& flow = puzzle.flows[f];
        layout->flowEnds.emplace_back(flow.firstEnd(), flow.secondEnd());
        for (int end : {flow.firstEnd(), flow.secondEnd()}) {
            layout->endFlow[end] = static_cast<int>(f);
            colors_[end] = 1u << f;
        }
    }
    for (int square = 0; square < layout->squares; ++square) {
        for (int other : grid.neighbours(square)) {
            // Visiting a pair only from its lower square gives each pipe one index. Both squares'
            // links carry that index, so a change to its state is seen from either side.
            if (other > square) {
                int pipe = static_cast<int>(layout->pipes.size());
                layout->links[square][layout->linkCount[square]++] = {other, pipe};
                layout->links[other][layout->linkCount[other]++] = {square, pipe};
                layout->pipes.emplace_back(square, other);
            }
        }
    }
    state_.assign(layout->pipes.size(), PipeState::Open);
    layout_ = std::move(layout);
}

int DeductionBoard::openPipes() const {
    return static_cast<int>(std::count(state_.begin(), state_.end(), PipeState::Open));
}

// Records the value without checking it or drawing conclusions. Contradictions and consequences
// show only when the deductions run next.
void DeductionBoard::setPipe(int index, PipeState value) {
    state_[index] = value;
}

// Keeps the flows found in both masks, so 0b0110 narrowed by 0b0011 leaves 0b0010. It returns true
// only on a real change, which settle relies on to stop. An empty mask means no flow can cover the
// square and breaks the board.
bool DeductionBoard::narrowColors(int square, uint32_t colors) {
    uint32_t narrowed = colors_[square] & colors;
    if (narrowed == colors_[square]) {
        return false;
    }
    colors_[square] = narrowed;
    broken_ = broken_ || narrowed == 0;
    return true;
}

// Changes are written in place, so later squares in the same pass already see them. It may break
// the board and still return false, so callers must look at broken() as well as the result.
bool DeductionBoard::forcedMoves() {
    bool learned = false;
    const Layout& layout = *layout_;
    for (int square = 0; square < layout.squares && !broken_; ++square) {
        int present = 0;
        int open = 0;
        for (int i = 0; i < layout.linkCount[square]; ++i) {
            PipeState s = state_[layout.links[square][i].pipe];
            present += s == PipeState::Present ? 1 : 0;
            open += s == PipeState::Open ? 1 : 0;
        }
        const int need = needOf(square);
        // An end needs 1 pipe and another square 2. A plain square with 1 present and none open
        // has 1 + 0 < 2, so it can never be finished.
        if (present > need || present + open < need) {
            broken_ = true;
            break;
        }
        // With open above 0 only one of the two equalities can hold. A plain corner square with
        // both pipes open has 0 + 2 == 2, so both become present; an end with 1 present and 2 open
        // loses the 2.
        if (open > 0 && (present == need || present + open == need)) {
            PipeState value = present == need ? PipeState::Absent : PipeState::Present;
            for (int i = 0; i < layout.linkCount[square]; ++i) {
                PipeState& s = state_[layout.links[square][i].pipe];
                if (s == PipeState::Open) {
                    s = value;
                }
            }
            learned = true;
        }
    }
    for (size_t index = 0; index < layout.pipes.size() && !broken_; ++index) {
        auto [a, b] = layout.pipes[index];
        uint32_t shared = colors_[a] & colors_[b];
        if (state_[index] == PipeState::Present) {
            // The call stands to the left of || so that it runs even when something was already
            // learned. If the squares share no flow, the empty mask breaks the board here.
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
    const Layout& layout = *layout_;
    Chains chains(layout.squares);
    // All present pipes are joined before any open one is tested, since a loop may close through
    // pipes with higher indices. A present pipe whose squares are already on one chain is itself a
    // closed loop.
    for (size_t index = 0; index < layout.pipes.size(); ++index) {
        if (state_[index] == PipeState::Present && !chains.join(layout.pipes[index].first, layout.pipes[index].second)) {
            broken_ = true;
            return true;
        }
    }
    for (size_t index = 0; index < layout.pipes.size(); ++index) {
        if (state_[index] == PipeState::Open &&
            chains.root(layout.pipes[index].first) == chains.root(layout.pipes[index].second)) {
            state_[index] = PipeState::Absent;
            learned = true;
        }
    }
    // This refers to the same marks that reach fills, so each round of the loop below sees the
    // search for its own flow.
    const SearchScratch& search = scratch();
    for (int f = 0; f < static_cast<int>(layout.flowEnds.size()) && !broken_; ++f) {
        reach(f, layout.flowEnds[f].first);
        if (!search.seen(layout.flowEnds[f].second)) {
            broken_ = true;
            break;
        }
        for (int square = 0; square < layout.squares; ++square) {
            if (!search.seen(square) && (colors_[square] >> f & 1u)) {
                // Clears only this flow's bit: for f = 2 the mask is ~0b100. The board breaks if
                // that was the last flow the square could hold.
                learned = narrowColors(square, ~(1u << f)) || learned;
            }
        }
    }
    return learned;
}

// Costs a full depth-first search per flow, which is why settle tries it last. The two lists are
// reused from flow to flow, and cutsBetweenEnds empties them each time.
bool DeductionBoard::bottlenecks() {
    bool learned = false;
    std::vector<int> squares;
    std::vector<int> pipes;
    for (int f = 0; f < static_cast<int>(layout_->flowEnds.size()) && !broken_; ++f) {
        if (!cutsBetweenEnds(f, squares, pipes)) {
            broken_ = true;
            break;
        }
        for (int square : squares) {
            learned = narrowColors(square, 1u << f) || learned;
        }
        for (int pipe : pipes) {
            // A cut pipe is open or present here, because the search never crosses an absent one.
            // Only an open one counts as news.
            if (state_[pipe] == PipeState::Open) {
                state_[pipe] = PipeState::Present;
                learned = true;
            }
        }
    }
    return learned;
}

// The pipe's own state is among those checked, so a pipe that is already present also counts as
// extending a flow.
bool DeductionBoard::extendsAFlow(int pipe) const {
    const Layout& layout = *layout_;
    for (int square : {layout.pipes[pipe].first, layout.pipes[pipe].second}) {
        if (layout.endFlow[square] >= 0) {
            return true;
        }
        for (int i = 0; i < layout.linkCount[square]; ++i) {
            if (state_[layout.links[square][i].pipe] == PipeState::Present) {
                return true;
            }
        }
    }
    return false;
}

int DeductionBoard::guessPipe() const {
    const Layout& layout = *layout_;
    int best = -1;
    // One more than the 4 links a square can have, so the first square with an open pipe always
    // qualifies. Ties keep the lowest square, which makes the choice repeatable.
    int fewest = 5;
    for (int square = 0; square < layout.squares; ++square) {
        int open = 0;
        int first = -1;
        for (int i = 0; i < layout.linkCount[square]; ++i) {
            int pipe = layout.links[square][i].pipe;
            if (state_[pipe] == PipeState::Open) {
                first = first < 0 ? pipe : first;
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
    // The || chain stops at the first rule that learns something and the loop then starts again
    // from forcedMoves, so costlier rules run only when the plainer ones are exhausted. It ends
    // because each success settles an open pipe, removes a colour bit or breaks the board.
    while (!broken_ && (forcedMoves() || deadEndsAndIsolation() || (withBottlenecks && bottlenecks()))) {
    }
}

void DeductionBoard::reach(int flow, int from) {
    const Layout& layout = *layout_;
    SearchScratch& search = scratch();
    search.start(layout.squares);
    search.see(from);
    search.stack.push_back(from);
    while (!search.stack.empty()) {
        int square = search.stack.back();
        search.stack.pop_back();
        for (int i = 0; i < layout.linkCount[square]; ++i) {
            const Link& link = layout.links[square][i];
            if (search.seen(link.square) || !usable(flow, link)) {
                continue;
            }
            // Marked when found rather than when taken off the stack, so no square is stacked
            // twice.
            search.see(link.square);
            // A path cannot run on through the other flows' ends, nor through its own far end.
            if (layout.endFlow[link.square] < 0) {
                search.stack.push_back(link.square);
            }
        }
    }
}

// A square separates the ends exactly when it lies on the search tree's way from the first end to
// the far one and nothing below it on that way reaches back above it; a pipe likewise when nothing
// below it reaches back to or above its upper square. Running on through the far end changes no
// answer: a way that passes through it has already arrived.
bool DeductionBoard::cutsBetweenEnds(int flow, std::vector<int>& squares, std::vector<int>& pipes) const {
    squares.clear();
    pipes.clear();
    const Layout& layout = *layout_;
    auto [first, last] = layout.flowEnds[flow];
    SearchScratch& search = scratch();
    search.start(layout.squares);
    int time = 0;
    // Starts a square's visit: low begins at its own discovery time and falls later if a way back
    // to an earlier square turns up. nextLink remembers where to resume, which lets an explicit
    // stack replace recursion.
    auto enter = [&](int square, int viaPipe) {
        search.see(square);
        search.order[square] = search.low[square] = time++;
        search.parent[square] = viaPipe;
        search.nextLink[square] = 0;
        search.stack.push_back(square);
    };
    enter(first, -1);
    while (!search.stack.empty()) {
        int square = search.stack.back();
        if (search.nextLink[square] < layout.linkCount[square]) {
            const Link& link = layout.links[square][search.nextLink[square]++];
            // The pipe the search came in by must not count as a way back, or no pipe would ever
            // be found to be a bridge.
            if (link.pipe == search.parent[square] || !usable(flow, link)) {
                continue;
            }
            if (search.seen(link.square)) {
                search.low[square] = std::min(search.low[square], search.order[link.square]);
            } else {
                enter(link.square, link.pipe);
            }
            continue;
        }
        search.stack.pop_back();
        if (!search.stack.empty()) {
            int above = search.stack.back();
            // A finished square hands its low value up, so each square on the stack learns how far
            // back anything below it can reach.
            search.low[above] = std::min(search.low[above], search.low[square]);
        }
    }
    if (!search.seen(last)) {
        return false;
    }
    const uint32_t only = 1u << flow;
    // Follows the parent pipes from the far end back to the first, so only cuts lying between the
    // ends are collected, not those on side branches.
    for (int below = last; below != first;) {
        int pipe = search.parent[below];
        int above = layout.pipes[pipe].first == below ? layout.pipes[pipe].second : layout.pipes[pipe].first;
        // Strict for pipes, not strict for squares. If above has order 3 and low[below] is 3,
        // another way leads back to above itself: the square is still a cut, the pipe is not. With
        // low[below] at 4 both are.
        if (search.low[below] > search.order[above]) {
            pipes.push_back(pipe);
        }
        if (above != first && search.low[below] >= search.order[above] && colors_[above] != only) {
            squares.push_back(above);
        }
        below = above;
    }
    return true;
}

} // namespace levelgen
