/*
 * Tries every pair of flows and every pairing of their ends, and joins the two wherever those ends
 * are neighbours. Each merged board is a separate copy that must pass the shipping, parallel pipe
 * and look checks to be kept. The survivors are shuffled, so a caller taking the first gets a
 * random one.
 */
#include "levelgen/FlowMerge.h"

#include "levelgen/LevelLook.h"
#include "levelgen/ParallelPipes.h"
#include "solver/Grid.h"
#include "solver/LevelCheck.h"

#include <algorithm>
#include <utility>

namespace levelgen {
namespace {

// Flow `tail` appended to flow `head` where their ends `headEnd` and `tailEnd` meet.
Level joined(const Level& level, int head, int headEnd, int tail, int tailEnd) {
    std::vector<int> squares = level.flows[head].squares;
    std::vector<int> rest = level.flows[tail].squares;
    // The head must finish at the meeting point and the tail must start there. Head 5,6,7 meeting
    // at 5 and tail 2,3,4 meeting at 4 become 7,6,5,4,3,2.
    if (squares.front() == headEnd) {
        std::reverse(squares.begin(), squares.end());
    }
    if (rest.back() == tailEnd) {
        std::reverse(rest.begin(), rest.end());
    }
    squares.insert(squares.end(), rest.begin(), rest.end());
    Level out = level;
    out.flows[head].squares = std::move(squares);
    // The caller passes tail greater than head, so erasing it does not shift the head's index.
    out.flows.erase(out.flows.begin() + tail);
    return out;
}

} // namespace

std::vector<Level> FlowMerge::merges(const Level& solution, Rng& rng) {
    Grid grid(solution.size);
    std::vector<Level> out;
    const int flows = static_cast<int>(solution.flows.size());
    for (int f = 0; f < flows; ++f) {
        for (int g = f + 1; g < flows; ++g) {
            for (int a : {solution.flows[f].firstEnd(), solution.flows[f].secondEnd()}) {
                for (int b : {solution.flows[g].firstEnd(), solution.flows[g].secondEnd()}) {
                    if (!grid.adjacent(a, b)) {
                        continue;
                    }
                    Level merged = joined(solution, f, a, g, b);
                    if (LevelCheck::shippingProblem(merged).empty() && ParallelPipes::find(merged).empty() &&
                        !LevelLook::measure(merged).dull()) {
                        out.push_back(std::move(merged));
                    }
                }
            }
        }
    }
    for (size_t i = out.size(); i > 1; --i) {
        std::swap(out[i - 1], out[static_cast<size_t>(rng.below(static_cast<int>(i)))]);
    }
    return out;
}

} // namespace levelgen
