/*
 * Solves a puzzle by depth-first search with backtracking, growing flows from both ends until
 * their heads meet, and stops at the second solution because that already settles uniqueness. Each
 * call of the search first drops positions that can no longer be filled, then branches on the end
 * with the fewest moves. All branches share one board state, so every step taken is undone before
 * the next is tried.
 */
#include "PathSearch.h"

#include <algorithm>

using namespace solver;

namespace {

// How often the stop flag is read: rare enough to cost nothing, often enough to stop at once.
constexpr long kStopCheckInterval = 1024;

} // namespace

// Each flow is kept as two half paths, one from each end, and the last square of a half is its
// growing head. An owner of -1 marks a free square, and freeCount_ must equal the number of those,
// which takes for granted that no two ends share a square.
PathSearch::PathSearch(const Level& puzzle, const SolveLimit& limit)
    : puzzle_(puzzle), limit_(limit), grid_(puzzle.size), neighbours_(puzzle.squareCount()),
      owner_(puzzle.squareCount(), -1), sides_(puzzle.flows.size()), joined_(puzzle.flows.size(), false),
      region_(puzzle.squareCount(), -1), touchMark_(puzzle.flows.size(), -1) {
    for (int square = 0; square < grid_.squareCount(); ++square) {
        neighbours_[square] = grid_.neighbours(square);
    }
    freeCount_ = grid_.squareCount();
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        for (int side = 0; side < 2; ++side) {
            int end = side == 0 ? puzzle.flows[f].firstEnd() : puzzle.flows[f].secondEnd();
            owner_[end] = static_cast<int>(f);
            sides_[f][side].push_back(end);
            --freeCount_;
        }
    }
    openFlows_ = static_cast<int>(puzzle.flows.size());
}

SolveResult PathSearch::run() {
    search();
    SolveResult result;
    result.solutions = solutions_;
    result.effort = branches_;
    // Undecided is tested first: a search cut short after one solution has not ruled out a second,
    // so it must not count as Unique.
    result.outcome = undecided_               ? SolveResult::Outcome::Undecided
                     : solutions_.empty()     ? SolveResult::Outcome::None
                     : solutions_.size() == 1 ? SolveResult::Outcome::Unique
                                              : SolveResult::Outcome::Multiple;
    return result;
}

bool PathSearch::isOpenHead(int square) const {
    int flow = owner_[square];
    return flow >= 0 && !joined_[flow] &&
           (sides_[flow][0].back() == square || sides_[flow][1].back() == square);
}

bool PathSearch::headsMeet(int flow) const {
    return grid_.adjacent(sides_[flow][0].back(), sides_[flow][1].back());
}

int PathSearch::optionsOf(int flow, int side) const {
    int options = headsMeet(flow) ? 1 : 0;
    for (int next : neighbours_[sides_[flow][side].back()]) {
        options += next >= 0 && isFree(next) ? 1 : 0;
    }
    return options;
}

PathSearch::Choice PathSearch::mostConstrainedEnd() const {
    Choice best;
    for (int f = 0; f < static_cast<int>(joined_.size()); ++f) {
        if (joined_[f]) {
            continue;
        }
        for (int side = 0; side < 2; ++side) {
            int options = optionsOf(f, side);
            if (options < best.options) {
                best = {f, side, options};
                // Looking further gains nothing: 0 is a dead end and 1 a forced move, and neither
                // adds branching.
                if (options <= 1) {
                    return best;
                }
            }
        }
    }
    return best;
}

// A free square needs two ways in: from free squares or from the growing ends of open flows.
bool PathSearch::anyDeadSquare() const {
    for (int square = 0; square < grid_.squareCount(); ++square) {
        if (!isFree(square)) {
            continue;
        }
        // Ends already belong to a flow, so a free square has to be passed through. A free corner
        // beside one free square and one inner square of a flow has a single way and is dead.
        int ways = 0;
        for (int next : neighbours_[square]) {
            ways += next >= 0 && (isFree(next) || isOpenHead(next)) ? 1 : 0;
        }
        if (ways < 2) {
            return true;
        }
    }
    return false;
}

// Every region of free squares must be entered and left by one flow, so some open flow must touch
// it with both ends; and every open flow must have its ends side by side or a region joining them.
bool PathSearch::regionsFillable() {
    std::fill(region_.begin(), region_.end(), -1);
    const int flows = static_cast<int>(joined_.size());
    // Per flow and side, a bit per region touched would not fit; instead each region is checked in
    // turn, and each flow remembers the last region its first end touched.
    std::vector<bool> flowJoined(flows, false);
    for (int f = 0; f < flows; ++f) {
        flowJoined[f] = joined_[f] || headsMeet(f);
    }
    int regions = 0;
    for (int start = 0; start < grid_.squareCount(); ++start) {
        if (!isFree(start) || region_[start] >= 0) {
            continue;
        }
        const int id = regions++;
        region_[start] = id;
        stack_.assign(1, start);
        bool filled = false;
        // The marks belong to one region at a time: bit 1 for the first side's head, bit 2 for the
        // second's, so 3 means both heads border this region.
        std::fill(touchMark_.begin(), touchMark_.end(), 0);
        while (!stack_.empty()) {
            int square = stack_.back();
            stack_.pop_back();
            for (int next : neighbours_[square]) {
                if (next < 0) {
                    continue;
                }
                if (isFree(next)) {
                    if (region_[next] < 0) {
                        region_[next] = id;
                        stack_.push_back(next);
                    }
                } else if (isOpenHead(next)) {
                    int flow = owner_[next];
                    int side = sides_[flow][0].back() == next ? 1 : 2;
                    touchMark_[flow] |= side;
                }
            }
        }
        for (int f = 0; f < flows; ++f) {
            if (touchMark_[f] == 3) {
                filled = true;
                flowJoined[f] = true;
            }
        }
        if (!filled) {
            return false;
        }
    }
    for (int f = 0; f < flows; ++f) {
        if (!flowJoined[f]) {
            return false;
        }
    }
    return true;
}

void PathSearch::recordSolution() {
    Level solution;
    solution.size = puzzle_.size;
    for (size_t f = 0; f < puzzle_.flows.size(); ++f) {
        std::vector<int> squares = sides_[f][0];
        // The second half grew from the far end, so it is appended backwards: halves 0,1 and 5,2
        // on a 3 x 3 board give 0,1,2,5.
        squares.insert(squares.end(), sides_[f][1].rbegin(), sides_[f][1].rend());
        solution.flows.push_back({puzzle_.flows[f].color, std::move(squares)});
    }
    solutions_.push_back(std::move(solution));
}

bool PathSearch::search() {
    ++branches_;
    if ((limit_.effort != SolveLimit::kUnlimited && branches_ > limit_.effort) ||
        (branches_ % kStopCheckInterval == 0 && limit_.stopped())) {
        // Returning true unwinds the whole search, here because its limit is reached and below
        // because two solutions are known.
        undecided_ = true;
        return true;
    }
    // Joined flows that leave squares uncovered are no solution. False after the first solution
    // keeps the search going for a second.
    if (openFlows_ == 0) {
        if (freeCount_ == 0) {
            recordSolution();
        }
        return solutions_.size() >= 2;
    }
    if (anyDeadSquare() || !regionsFillable()) {
        return false;
    }
    // The chosen head's next move is either one particular free square or the join, and these
    // exclude each other, so no solution is reached twice and two records mean two different
    // solutions.
    Choice choice = mostConstrainedEnd();
    if (choice.options == 0) {
        return false;
    }
    for (int next : neighbours_[sides_[choice.flow][choice.side].back()]) {
        if (next >= 0 && isFree(next) && tryStep(choice.flow, choice.side, next)) {
            return true;
        }
    }
    return headsMeet(choice.flow) && tryJoin(choice.flow);
}

bool PathSearch::tryStep(int flow, int side, int square) {
    owner_[square] = flow;
    sides_[flow][side].push_back(square);
    --freeCount_;
    bool done = search();
    ++freeCount_;
    sides_[flow][side].pop_back();
    owner_[square] = -1;
    return done;
}

bool PathSearch::tryJoin(int flow) {
    joined_[flow] = true;
    // A join covers no square, so freeCount_ stays as it is; setting joined_ is what closes the
    // flow's heads to the other checks.
    --openFlows_;
    bool done = search();
    ++openFlows_;
    joined_[flow] = false;
    return done;
}
