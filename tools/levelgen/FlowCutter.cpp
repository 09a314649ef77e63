/*
 * Splits flows of a path cover, choosing the pipes to cut by comparing two solutions, by looking
 * for parallel pairs or by seeking long straight runs. All three routes end in splitAtStraightest,
 * which ranks the candidates and asks the cover to split at each in turn until one split succeeds.
 * The cover and the random generator belong to the caller and are changed in place.
 */
#include "levelgen/FlowCutter.h"

#include "levelgen/ParallelPipes.h"
#include "levelgen/StraightRuns.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>
#include <set>

namespace levelgen {
namespace {

std::set<Pipe> pipesOf(const Level& level) {
    std::set<Pipe> pipes;
    for (const Flow& flow : level.flows) {
        for (size_t i = 1; i < flow.squares.size(); ++i) {
            // Storing the smaller square first makes a pipe compare equal whichever way a flow
            // runs through it.
            pipes.insert(std::minmax(flow.squares[i - 1], flow.squares[i]));
        }
    }
    return pipes;
}

// The pipes only `ours` uses, grouped by the connected places where the two sets of pipes differ.
std::vector<std::vector<Pipe>> differingPlaces(const Level& ours, const Level& other) {
    std::set<Pipe> mine = pipesOf(ours);
    std::set<Pipe> theirs = pipesOf(other);
    std::vector<int> parent(ours.squareCount());
    std::iota(parent.begin(), parent.end(), 0);
    // Union-find over squares: pipes used by just one of the solutions join their squares, so
    // differences that touch end up under one root.
    std::function<int(int)> root = [&](int s) { return parent[s] == s ? s : parent[s] = root(parent[s]); };
    auto join = [&](const std::set<Pipe>& pipes, const std::set<Pipe>& others) {
        for (const Pipe& pipe : pipes) {
            if (!others.count(pipe)) {
                parent[root(pipe.first)] = root(pipe.second);
            }
        }
    };
    join(mine, theirs);
    join(theirs, mine);
    std::map<int, std::vector<Pipe>> byPlace;
    for (const Pipe& pipe : mine) {
        if (!theirs.count(pipe)) {
            byPlace[root(pipe.first)].push_back(pipe);
        }
    }
    std::vector<std::vector<Pipe>> places;
    for (auto& [where, pipes] : byPlace) {
        places.push_back(std::move(pipes));
    }
    return places;
}

} // namespace

bool FlowCutter::cutAwayAlternative(const Level& ours, const Level& other, int maxPaths) {
    StraightRuns runs(ours);
    bool cut = false;
    for (std::vector<Pipe>& candidates : differingPlaces(ours, other)) {
        if (cover_.pathCount() >= maxPaths) {
            break;
        }
        // The split stands before || so that every place gets its attempt, even after an earlier
        // one succeeded.
        cut = splitAtStraightest(std::move(candidates), runs, 0) || cut;
    }
    return cut;
}

std::optional<bool> FlowCutter::cutParallelPipes(const Level& ours) {
    std::vector<std::pair<Pipe, Pipe>> pairs = ParallelPipes::find(ours);
    if (pairs.empty()) {
        return std::nullopt;
    }
    const std::pair<Pipe, Pipe>& pair = pairs[rng_.below(static_cast<int>(pairs.size()))];
    return splitAtStraightest({pair.first, pair.second}, StraightRuns(ours), 0);
}

void FlowCutter::breakLongRuns(int maxPaths) {
    while (cover_.pathCount() < maxPaths) {
        // Each split changes the runs, so the level, its pipes and their scores are worked out
        // afresh every round.
        Level level = cover_.toLevel();
        std::set<Pipe> pipes = pipesOf(level);
        if (!splitAtStraightest({pipes.begin(), pipes.end()}, StraightRuns(level), level.size / 2)) {
            return;
        }
    }
}

// Tries the candidates from the one that breaks the most straightness down, equal ones in random
// order. With longerThan set, only pipes on runs longer than that are tried.
bool FlowCutter::splitAtStraightest(std::vector<Pipe> candidates, const StraightRuns& runs, int longerThan) {
    // Shuffling first and then sorting stably is what leaves equal scores in random order.
    for (size_t i = candidates.size(); i > 1; --i) {
        std::swap(candidates[i - 1], candidates[rng_.below(static_cast<int>(i))]);
    }
    std::stable_sort(candidates.begin(), candidates.end(), [&](const Pipe& a, const Pipe& b) {
        return runs.score(a, longerThan) > runs.score(b, longerThan);
    });
    for (const Pipe& pipe : candidates) {
        // Scores descend, so the first 0 means no remaining pipe lies on a long enough run.
        if (longerThan > 0 && runs.score(pipe, longerThan) == 0) {
            return false;
        }
        if (cover_.splitBetween(pipe.first, pipe.second)) {
            return true;
        }
    }
    return false;
}

} // namespace levelgen
