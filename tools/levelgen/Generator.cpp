#include "levelgen/Generator.h"

#include "levelgen/LevelCheck.h"
#include "levelgen/PathCover.h"
#include "levelgen/Solver.h"

#include <algorithm>
#include <set>
#include <utility>

namespace levelgen {
namespace {

constexpr int kAttempts = 60;
constexpr int kShuffleStepsPerSquare = 100;
// Boards that take the solver this much search are dropped: they are slow to prove and no fun to
// untangle by hand either.
constexpr long kMaxEffort = 1500;

std::set<std::pair<int, int>> pipesOf(const Level& level) {
    std::set<std::pair<int, int>> pipes;
    for (const Flow& flow : level.flows) {
        for (size_t i = 1; i < flow.squares.size(); ++i) {
            pipes.insert(std::minmax(flow.squares[i - 1], flow.squares[i]));
        }
    }
    return pipes;
}

// Cutting our solution at a pipe that the other solution does not use makes that pipe's squares
// ends; the other solution runs through one of them, so it is no longer valid, and every solution
// of the cut level is a solution of the old one. The count of solutions therefore drops each time.
bool cutAwayAlternative(PathCover& cover, const Level& ours, const Level& other, Rng& rng) {
    std::set<std::pair<int, int>> theirs = pipesOf(other);
    std::vector<std::pair<int, int>> candidates;
    for (const std::pair<int, int>& pipe : pipesOf(ours)) {
        if (!theirs.count(pipe)) {
            candidates.push_back(pipe);
        }
    }
    while (!candidates.empty()) {
        int pick = rng.below(static_cast<int>(candidates.size()));
        if (cover.splitBetween(candidates[pick].first, candidates[pick].second)) {
            return true;
        }
        candidates.erase(candidates.begin() + pick);
    }
    return false;
}

const Level& otherThan(const Level& ours, const SolveResult& result) {
    return pipesOf(result.solutions[0]) == pipesOf(ours) ? result.solutions[1] : result.solutions[0];
}

int startFlows(int size, int difficulty) {
    int low = Generator::minFlows(size);
    int high = Generator::maxFlows(size);
    // Repairs add flows, so even the gentlest target leaves them room.
    int span = high - 1 - low;
    return high - 1 - (span * difficulty + Generator::kMaxDifficulty / 2) / Generator::kMaxDifficulty;
}

} // namespace

int Generator::minFlows(int size) {
    return std::max(3, size - 1);
}

int Generator::maxFlows(int size) {
    return std::min(LevelCheck::kColorCount, size + 2);
}

std::optional<GeneratedLevel> Generator::generate(int size, uint64_t seed, int difficulty) {
    difficulty = std::clamp(difficulty, kMinDifficulty, kMaxDifficulty);
    Rng rng(Rng::mix(seed, static_cast<uint64_t>(size), static_cast<uint64_t>(difficulty)));
    const int target = startFlows(size, difficulty);
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        PathCover cover(size);
        for (int step = 0; step < kShuffleStepsPerSquare * size * size; ++step) {
            cover.randomStep(rng, target - 1, target + 1);
        }
        while (cover.pathCount() <= maxFlows(size)) {
            Level candidate = cover.toLevel();
            SolveResult result = Solver::solve(candidate, kMaxEffort);
            if (result.outcome == SolveResult::Outcome::Unique) {
                if (cover.pathCount() < minFlows(size) || !LevelCheck::shippingProblem(candidate).empty()) {
                    break;
                }
                return GeneratedLevel{candidate, result.effort, attempt};
            }
            if (result.outcome != SolveResult::Outcome::Multiple || cover.pathCount() == maxFlows(size) ||
                !cutAwayAlternative(cover, candidate, otherThan(candidate, result), rng)) {
                break;
            }
        }
    }
    return std::nullopt;
}

} // namespace levelgen
