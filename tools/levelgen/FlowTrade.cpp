/*
 * Improves a solved board's look by trading: two flows with neighbouring ends are joined, and a
 * flow is then cut elsewhere, so the number of flows stays the same. Joins and cuts are both
 * listed from the original solution, and every combination is tried on a copy. Candidates that
 * pass the checks and score strictly better than the original are returned, best first.
 */
#include "levelgen/FlowTrade.h"

#include "levelgen/LevelLook.h"
#include "levelgen/ParallelPipes.h"
#include "levelgen/SolverNames.h"
#include "levelgen/StraightRuns.h"
#include "solver/Grid.h"
#include "solver/LevelCheck.h"

#include <algorithm>
#include <optional>

namespace levelgen {
namespace {

// The cuts tried: this many of the pipes whose cut breaks the most straightness, and the middle of
// every flow long enough to be a frame.
constexpr int kStraightPipes = 4;

// Indices into the level's flow list, with flow always below other, and which end of each takes
// part. One pair of flows can yield several joins.
struct Join {
    int flow;
    bool atFront;
    int other;
    bool otherAtFront;
};

std::vector<Join> joinsOf(const Level& level) {
    Grid grid(level.size);
    std::vector<Join> joins;
    const int flows = static_cast<int>(level.flows.size());
    for (int f = 0; f < flows; ++f) {
        for (int g = f + 1; g < flows; ++g) {
            for (bool fFront : {true, false}) {
                for (bool gFront : {true, false}) {
                    int a = fFront ? level.flows[f].firstEnd() : level.flows[f].secondEnd();
                    int b = gFront ? level.flows[g].firstEnd() : level.flows[g].secondEnd();
                    if (grid.adjacent(a, b)) {
                        joins.push_back({f, fFront, g, gFront});
                    }
                }
            }
        }
    }
    return joins;
}

std::vector<Pipe> cutsOf(const Level& level) {
    StraightRuns runs(level);
    // Integer division: on a board of size 9 only runs longer than 4 count.
    const int longerThan = level.size / 2;
    std::vector<std::pair<int, Pipe>> straight;
    std::vector<Pipe> cuts;
    for (const Flow& flow : level.flows) {
        const std::vector<int>& s = flow.squares;
        for (size_t i = 1; i < s.size(); ++i) {
            int score = runs.score({s[i - 1], s[i]}, longerThan);
            if (score > 0) {
                straight.push_back({score, {s[i - 1], s[i]}});
            }
        }
        if (static_cast<int>(s.size()) >= LevelLook::minFrameLength(level.size)) {
            // A flow of 7 squares is cut between its third and fourth, leaving parts of 3 and 4.
            size_t middle = s.size() / 2;
            cuts.push_back({s[middle - 1], s[middle]});
        }
    }
    std::stable_sort(straight.begin(), straight.end(),
                     [](const auto& x, const auto& y) { return x.first > y.first; });
    // The stable sort keeps equal scores in flow order, so the same board always gives the same
    // cuts.
    for (size_t i = 0; i < straight.size() && i < kStraightPipes; ++i) {
        cuts.push_back(straight[i].second);
    }
    return cuts;
}

// The joined flow keeps the first one's colour and place; the second one leaves the list.
Level joined(const Level& level, const Join& join) {
    std::vector<int> head = level.flows[join.flow].squares;
    std::vector<int> tail = level.flows[join.other].squares;
    // The head is turned when its front is the meeting end, the tail when its back is, so that the
    // two meeting squares become neighbours in the list.
    if (join.atFront) {
        std::reverse(head.begin(), head.end());
    }
    if (!join.otherAtFront) {
        std::reverse(tail.begin(), tail.end());
    }
    head.insert(head.end(), tail.begin(), tail.end());
    Level out = level;
    out.flows[join.flow].squares = std::move(head);
    // Since other is greater than flow, removing it leaves the joined flow's index valid.
    out.flows.erase(out.flows.begin() + join.other);
    return out;
}

// The part after the pipe becomes a new flow of the given colour; nothing when no flow runs the pipe.
std::optional<Level> cutAt(const Level& level, const Pipe& cut, int color) {
    for (size_t f = 0; f < level.flows.size(); ++f) {
        const std::vector<int>& s = level.flows[f].squares;
        for (size_t i = 1; i < s.size(); ++i) {
            // Both sides are put in order first, so the pipe is found whichever way the flow runs.
            if (std::minmax(s[i - 1], s[i]) == std::minmax(cut.first, cut.second)) {
                Level out = level;
                // For 5 squares and i = 2 the new flow takes the last 3 and the old one keeps 2.
                // Neither part is empty, because i runs from 1 to the last index.
                out.flows.push_back({color, std::vector<int>(s.begin() + i, s.end())});
                out.flows[f].squares.resize(i);
                return out;
            }
        }
    }
    return std::nullopt;
}

bool acceptable(const Level& level) {
    return LevelCheck::shippingProblem(level).empty() && ParallelPipes::find(level).empty();
}

} // namespace

double FlowTrade::lookScore(const Level& solution) {
    LookMeasures look = LevelLook::measure(solution);
    // Lower is better: long runs, edge runs and frames add to the score, while turns take away
    // from it.
    return look.longRunShare + look.edgeRunShare + look.frameShare - look.turnsPerSquare;
}

std::vector<Level> FlowTrade::improvements(const Level& solution) {
    const double score = lookScore(solution);
    std::vector<Pipe> cuts = cutsOf(solution);
    std::vector<std::pair<double, Level>> better;
    for (const Join& join : joinsOf(solution)) {
        Level merged = joined(solution, join);
        // The join drops this colour and the cut gives it to the new flow, so the board keeps the
        // same set of colours.
        const int freed = solution.flows[join.other].color;
        for (const Pipe& cut : cuts) {
            // Joining removes no pipe, so cuts listed from the original still exist in the merged
            // board. The pipe added by the join is not among them, so a trade cannot simply undo
            // itself.
            std::optional<Level> candidate = cutAt(merged, cut, freed);
            if (!candidate || !acceptable(*candidate)) {
                continue;
            }
            double candidateScore = lookScore(*candidate);
            // Strictly lower, so a caller that keeps applying improvements cannot return to a
            // board it has already left.
            if (candidateScore < score) {
                better.emplace_back(candidateScore, std::move(*candidate));
            }
        }
    }
    std::stable_sort(better.begin(), better.end(),
                     [](const auto& x, const auto& y) { return x.first < y.first; });
    std::vector<Level> out;
    for (auto& entry : better) {
        out.push_back(std::move(entry.second));
    }
    return out;
}

} // namespace levelgen
