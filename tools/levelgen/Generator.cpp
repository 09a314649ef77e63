#include "levelgen/Generator.h"

#include "levelgen/FlowCutter.h"
#include "levelgen/FlowMerge.h"
#include "levelgen/FlowTrade.h"
#include "levelgen/LevelLook.h"
#include "levelgen/PathCover.h"
#include "levelgen/SolverNames.h"
#include "levelgen/WindingPath.h"
#include "solver/LevelCheck.h"
#include "solver/Solver.h"

#include <algorithm>

namespace levelgen {
namespace {

constexpr int kAttempts = 60;
// A start of flows cut from a winding path and reshaped is made this way.
constexpr int kWindingMovesPerSquare = 30;
constexpr int kStartPieceLength = 5;
constexpr int kWindingShuffleStepsPerSquare = 20;
constexpr int kRowShuffleStepsPerSquare = 100;
// Flows a board with one solution may gain to break up its long straight runs.
constexpr int kRunBreakingFlows = 2;
// Flows running straight along the border tend to survive the cuts and make a board look framed,
// so a start with more than this share of the border on long straight runs is drawn again, and the
// best of a few draws is taken. Such starts less often end with one solution; on the biggest
// boards, which start from rows, each failure costs much solver time, so they get fewer draws.
constexpr double kGoodStartEdgeShare = 0.3;
constexpr int kWindingStartDraws = 4;
constexpr int kRowStartDraws = 2;
// Boards that take the solver this much search are dropped: they are slow to prove and no fun to
// untangle by hand either.
constexpr long kMaxEffort = 1500;
// Solver work is counted in conflicts, each proof's fixed cost of building its encoding as this many.
constexpr long kProofWork = 150;

int startFlows(int size, int difficulty) {
    // Random covers with fewer flows than this seldom come down to one solution; merging gets there.
    int low = std::max(3, size - 1);
    int high = Generator::maxFlows(size);
    // Repairs add flows, so even the gentlest target leaves them room.
    int span = high - 1 - low;
    return high - 1 - (span * difficulty + Generator::kMaxDifficulty / 2) / Generator::kMaxDifficulty;
}

// How freely the winding path of the start may turn back on itself: 0 for no winding path at all.
// The palette caps the flows of a board, and winding flows need more cuts than straight ones
// before one solution is left, so the bigger boards wind less; the biggest start from rows.
int windingPercent(int size) {
    if (size <= 12) {
        return 100;
    }
    return size == 13 ? 65 : 0;
}

PathCover rowCover(int size, int target, Rng& rng) {
    PathCover cover(size);
    for (int step = 0; step < kRowShuffleStepsPerSquare * size * size; ++step) {
        cover.randomStep(rng, target - 1, target + 1);
    }
    return cover;
}

// Short flows cut from one winding path, merged and reshaped at random, turn often and keep off the
// border no more than off any other square. Empty when the flows do not come down to the target.
std::optional<PathCover> windingCover(int size, int target, Rng& rng) {
    WindingPath path(size, rng, kWindingMovesPerSquare, windingPercent(size));
    std::optional<std::vector<std::vector<int>>> pieces =
        path.cut(size * size / kStartPieceLength, LevelCheck::kMinFlowLength, rng);
    if (!pieces) {
        return std::nullopt;
    }
    PathCover cover(size, std::move(*pieces));
    for (int step = 0; step < kWindingShuffleStepsPerSquare * size * size; ++step) {
        cover.randomStep(rng, target - 1, target + 1);
    }
    if (cover.pathCount() > target + 1) {
        return std::nullopt;
    }
    return cover;
}

// Cuts flows until the board has one solution. Gives the solver's effort on the last round, its
// grade, or nothing when flows run out, the solver gives up or the board ends up unshippable.
std::optional<long> makeUnique(PathCover& cover, Rng& rng, long& work) {
    const int size = cover.toLevel().size;
    const int maxPaths = Generator::maxFlows(size);
    while (cover.pathCount() <= maxPaths) {
        Level candidate = cover.toLevel();
        FlowCutter cutter(cover, rng);
        if (std::optional<bool> cut = cutter.cutParallelPipes(candidate)) {
            if (!*cut || cover.pathCount() > maxPaths) {
                return std::nullopt;
            }
            continue;
        }
        SolveResult result = Solver::solveKnowing(candidate, {kMaxEffort});
        work += kProofWork + result.effort;
        if (result.outcome == SolveResult::Outcome::Unique) {
            if (cover.pathCount() < Generator::minFlows(size) ||
                !LevelCheck::shippingProblem(candidate).empty()) {
                return std::nullopt;
            }
            return result.effort;
        }
        if (result.outcome != SolveResult::Outcome::Multiple || cover.pathCount() == maxPaths ||
            !cutter.cutAwayAlternative(candidate, result.solutions[1], maxPaths)) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<PathCover> drawStart(int size, int target, Rng& rng) {
    std::optional<PathCover> best;
    double bestShare = 2;
    const int draws = windingPercent(size) > 0 ? kWindingStartDraws : kRowStartDraws;
    for (int draw = 0; draw < draws && bestShare > kGoodStartEdgeShare; ++draw) {
        std::optional<PathCover> start =
            windingPercent(size) > 0 ? windingCover(size, target, rng) : rowCover(size, target, rng);
        double share = start ? LevelLook::measure(start->toLevel()).edgeRunShare : 2;
        if (share < bestShare) {
            best = std::move(start);
            bestShare = share;
        }
    }
    return best;
}

// The cuts keep the board's one solution, but its proof changes; the search is deterministic, so the
// proof run here is the one a check of the shipped level repeats, and it must stay within the
// effort limit too. Otherwise the board is kept as it was proven.
GeneratedLevel withRunsBroken(PathCover& cover, GeneratedLevel proven, Rng& rng, long& work) {
    const int size = proven.level.size;
    const int flows = static_cast<int>(proven.level.flows.size());
    FlowCutter(cover, rng).breakLongRuns(std::min(Generator::maxFlows(size), flows + kRunBreakingFlows));
    if (cover.pathCount() == flows) {
        return proven;
    }
    Level cut = cover.toLevel();
    SolveResult result = Solver::solveKnowing(cut, {kMaxEffort});
    work += kProofWork + result.effort;
    if (result.outcome != SolveResult::Outcome::Unique) {
        return proven;
    }
    return GeneratedLevel{cut, result.effort, proven.attempts};
}

// Boards that start from rows or wind little keep more frames and border runs than the others.
// Trading a join for a cut reshapes them, but each trade needs a proof of its own, so only a board
// that came cheaply gets a few tries.
bool tradable(int size, long work, const GeneratorSettings& settings) {
    return windingPercent(size) < 100 && work <= settings.tradeWorkLimit;
}

// Takes the best-looking trade that keeps one solution, and then tries again from there, while
// proofs are left.
GeneratedLevel withFlowsTraded(GeneratedLevel proven, int maxProofs) {
    int proofs = 0;
    bool traded = true;
    while (traded && proofs < maxProofs) {
        traded = false;
        for (Level& candidate : FlowTrade::improvements(proven.level)) {
            if (proofs == maxProofs) {
                break;
            }
            ++proofs;
            SolveResult result = Solver::solveKnowing(candidate, {kMaxEffort});
            if (result.outcome == SolveResult::Outcome::Unique) {
                proven = GeneratedLevel{std::move(candidate), result.effort, proven.attempts};
                traded = true;
                break;
            }
        }
    }
    return proven;
}

// The flows a board of this difficulty is merged down to: none merged at 0, down to the fewest a
// board of the size may have at 100.
int mergeTarget(int size, int difficulty) {
    int high = Generator::maxFlows(size);
    int span = high - Generator::minFlows(size);
    return high - (span * difficulty + Generator::kMaxDifficulty / 2) / Generator::kMaxDifficulty;
}

// Merges flows whose ends meet while the board keeps one solution, until it is down to `target`
// flows or the proofs run out.
GeneratedLevel withFlowsMerged(GeneratedLevel proven, int target, int maxProofs, Rng& rng, long& work) {
    int proofs = 0;
    bool merged = true;
    while (merged && static_cast<int>(proven.level.flows.size()) > target && proofs < maxProofs) {
        merged = false;
        for (Level& candidate : FlowMerge::merges(proven.level, rng)) {
            if (proofs == maxProofs) {
                break;
            }
            ++proofs;
            SolveResult result = Solver::solveKnowing(candidate, {kMaxEffort});
            work += kProofWork + result.effort;
            if (result.outcome == SolveResult::Outcome::Unique) {
                proven = GeneratedLevel{std::move(candidate), result.effort, proven.attempts};
                merged = true;
                break;
            }
        }
    }
    return proven;
}

} // namespace

int Generator::minFlows(int size) {
    return std::max(3, size - 2);
}

int Generator::maxFlows(int size) {
    return std::min(LevelCheck::kColorCount, size + 2);
}

std::optional<GeneratedLevel> Generator::generate(int size, uint64_t seed, int difficulty,
                                                  const GeneratorSettings& settings) {
    difficulty = std::clamp(difficulty, kMinDifficulty, kMaxDifficulty);
    Rng rng(Rng::mix(seed, static_cast<uint64_t>(size), static_cast<uint64_t>(difficulty)));
    const int target = startFlows(size, difficulty);
    long work = 0;
    for (int attempt = 1; attempt <= kAttempts; ++attempt) {
        std::optional<PathCover> start = drawStart(size, target, rng);
        if (!start) {
            continue;
        }
        PathCover& cover = *start;
        if (std::optional<long> grade = makeUnique(cover, rng, work)) {
            GeneratedLevel made =
                withRunsBroken(cover, GeneratedLevel{cover.toLevel(), *grade, attempt}, rng, work);
            if (tradable(size, work, settings)) {
                made = withFlowsTraded(std::move(made), settings.tradeProofs);
            }
            return withFlowsMerged(std::move(made), mergeTarget(size, difficulty), settings.mergeProofs, rng,
                                   work);
        }
    }
    return std::nullopt;
}

} // namespace levelgen
