/*
 * Measures a solved board's look by splitting each flow into straight runs and comparing each flow
 * with its neighbours. Runs longer than half the board mark their squares and become stripes,
 * which feed the run shares and the parallel-stripe test. A square-to-flow table then lets each
 * long enough flow be tested as a frame, and those results are combined with the turn counts to
 * find nested outlines. Flows must list their squares in path order, since directions come from
 * the differences between consecutive indices.
 */
#include "levelgen/LevelLook.h"

#include "levelgen/SolverNames.h"
#include "solver/Grid.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <vector>

namespace levelgen {
namespace {

// A maximal stretch of a flow in one direction, as indices into its squares (both inclusive).
struct Run {
    size_t first;
    size_t last;

    int length() const { return static_cast<int>(last - first + 1); }
};

// Neighbouring runs share the square where the flow turns, so the number of turns is the number of
// runs less one. On a board of size 5, squares 0, 1, 2, 7, 12 step by 1, 1, 5, 5 and give the runs
// {0, 2} and {2, 4}, each of length 3.
std::vector<Run> runsOf(const std::vector<int>& squares) {
    std::vector<Run> runs;
    if (squares.size() < 2) {
        return runs;
    }
    size_t start = 0;
    for (size_t i = 1; i + 1 < squares.size(); ++i) {
        if (squares[i] - squares[i - 1] != squares[i + 1] - squares[i]) {
            runs.push_back({start, i});
            start = i;
        }
    }
    // The loop closes a run only at a turn, so the last one, or the only one of a straight flow,
    // is added here.
    runs.push_back({start, squares.size() - 1});
    return runs;
}

bool onBorder(const Grid& grid, int square) {
    int last = grid.size() - 1;
    return grid.row(square) == 0 || grid.row(square) == last || grid.column(square) == 0 ||
           grid.column(square) == last;
}

// A run along the border keeps to one border line from end to end.
bool runsAlongBorder(const Grid& grid, const std::vector<int>& squares, const Run& run) {
    int a = squares[run.first];
    int b = squares[run.last];
    int last = grid.size() - 1;
    if (grid.row(a) == grid.row(b)) {
        return grid.row(a) == 0 || grid.row(a) == last;
    }
    return grid.column(a) == 0 || grid.column(a) == last;
}

// Squares that no flow lists keep -1.
std::vector<int> ownerOfSquares(const Level& level) {
    std::vector<int> owner(level.squareCount(), -1);
    for (size_t f = 0; f < level.flows.size(); ++f) {
        for (int square : level.flows[f].squares) {
            owner[square] = static_cast<int>(f);
        }
    }
    return owner;
}

// The flows other than `self` among the eight squares around `square`.
std::set<int> flowsAround(const Grid& grid, const std::vector<int>& owner, int square, int self) {
    std::set<int> around;
    int n = grid.size();
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            int r = grid.row(square) + dr;
            int c = grid.column(square) + dc;
            if (r >= 0 && r < n && c >= 0 && c < n && owner[r * n + c] != self) {
                around.insert(owner[r * n + c]);
            }
        }
    }
    return around;
}

// The flow a frame shadows, or -1 when `flow` is no frame. Diagonal contact counts, so that a flow
// turning round the corner of its neighbour still shadows it.
int shadowedFlow(const Grid& grid, const std::vector<int>& owner, const Level& level, int flow) {
    const std::vector<int>& squares = level.flows[flow].squares;
    if (static_cast<int>(squares.size()) < LevelLook::minFrameLength(grid.size())) {
        return -1;
    }
    // For each other flow, the number of this flow's squares that it touches. Contacts are not
    // added up over flows: one neighbour alone must reach the percentage.
    std::map<int, int> touching;
    for (int square : squares) {
        for (int other : flowsAround(grid, owner, square, flow)) {
            ++touching[other];
        }
    }
    int most = 0;
    int shadowed = -1;
    for (const auto& [other, count] : touching) {
        // The strict comparison settles ties for the lowest flow index, as the map is walked in
        // ascending order.
        if (count > most) {
            most = count;
            shadowed = other;
        }
    }
    // Compared in whole numbers to avoid rounding: of 10 squares, 9 in contact give 900 against
    // 850 and make a frame, while 8 give 800 and do not.
    return most * 100 >= LevelLook::kFrameContactPercent * static_cast<int>(squares.size()) ? shadowed : -1;
}

// A straight stretch of one flow longer than N / 2, as the line it lies on and the span it covers.
struct Stripe {
    bool horizontal;
    int line;
    int from;
    int to;
    int flow;
};

// A run may be walked in either direction, so its ends are put in order to make from <= to, which
// the overlap sum in hasParallelStripes relies on.
Stripe stripeOf(const Grid& grid, const std::vector<int>& squares, const Run& run, int flow) {
    int a = squares[run.first];
    int b = squares[run.last];
    bool horizontal = grid.row(a) == grid.row(b);
    int from = horizontal ? std::min(grid.column(a), grid.column(b)) : std::min(grid.row(a), grid.row(b));
    int to = horizontal ? std::max(grid.column(a), grid.column(b)) : std::max(grid.row(a), grid.row(b));
    return {horizontal, horizontal ? grid.row(a) : grid.column(a), from, to, flow};
}

// Three stripes of three flows on neighbouring lines that share more than N / 2 of their span.
bool hasParallelStripes(const std::vector<Stripe>& stripes, int size) {
    for (const Stripe& a : stripes) {
        for (const Stripe& b : stripes) {
            // Fixing the order of the lines, a then a + 1 then a + 2, means a group of three is
            // met in one arrangement only.
            if (b.horizontal != a.horizontal || b.line != a.line + 1 || b.flow == a.flow) {
                continue;
            }
            for (const Stripe& c : stripes) {
                if (c.horizontal != a.horizontal || c.line != a.line + 2 || c.flow == a.flow ||
                    c.flow == b.flow) {
                    continue;
                }
                // The overlap of three inclusive spans; it is zero or negative when they share
                // nothing. On size 9, spans 0-6, 1-7 and 2-8 share 6 - 2 + 1 = 5 squares, and 10 >
                // 9 counts.
                int shared = std::min({a.to, b.to, c.to}) - std::max({a.from, b.from, c.from}) + 1;
                if (2 * shared > size) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Root of the mean square less the squared mean, over the mean. Lengths 4 and 8 give sqrt(40 - 36)
// / 6, about 0.33. The level must have flows, which measure checks first.
double lengthSpreadOf(const Level& level) {
    double count = static_cast<double>(level.flows.size());
    double sum = 0;
    double squares = 0;
    for (const Flow& flow : level.flows) {
        sum += static_cast<double>(flow.squares.size());
        squares += static_cast<double>(flow.squares.size() * flow.squares.size());
    }
    double mean = sum / count;
    // Rounding can push the variance of equal lengths slightly below zero, and the square root
    // would then be NaN.
    return std::sqrt(std::max(0.0, squares / count - mean * mean)) / mean;
}

} // namespace

LookMeasures LevelLook::measure(const Level& solution) {
    LookMeasures look;
    // Without flows the shares and the spread would divide by zero, so such a board keeps the
    // default measures.
    if (solution.flows.empty() || solution.size < 2) {
        return look;
    }
    Grid grid(solution.size);
    const double n = solution.size;
    std::vector<bool> onLongRun(grid.squareCount(), false);
    std::vector<bool> onLongBorderRun(grid.squareCount(), false);
    int longest = 0;
    int turns = 0;
    std::vector<int> turnsOfFlow;
    std::vector<Stripe> stripes;
    for (size_t f = 0; f < solution.flows.size(); ++f) {
        const Flow& flow = solution.flows[f];
        std::vector<Run> runs = runsOf(flow.squares);
        // A flow of fewer than two squares has no runs, and the clamp keeps its turns at 0 instead
        // of -1.
        turnsOfFlow.push_back(std::max(0, static_cast<int>(runs.size()) - 1));
        turns += turnsOfFlow.back();
        for (const Run& run : runs) {
            longest = std::max(longest, run.length());
            // n is a double, so the half is exact: on size 9 the limit is 4.5 and a run of 5 is
            // long, while on size 8 a run of 4 is not.
            if (run.length() <= n / 2) {
                continue;
            }
            stripes.push_back(stripeOf(grid, flow.squares, run, static_cast<int>(f)));
            bool border = runsAlongBorder(grid, flow.squares, run);
            look.wholeSide = look.wholeSide || (border && run.length() == solution.size);
            // Squares are flagged rather than run lengths added, so a corner shared by two long
            // runs counts once in the shares.
            for (size_t i = run.first; i <= run.last; ++i) {
                onLongRun[flow.squares[i]] = true;
                // Keeps a mark set earlier: a long run leaving the border shares its corner with
                // the border run and must not clear it.
                onLongBorderRun[flow.squares[i]] = onLongBorderRun[flow.squares[i]] || border;
            }
        }
    }
    int borderSquares = 0;
    int longOnBorder = 0;
    for (int square = 0; square < grid.squareCount(); ++square) {
        if (onBorder(grid, square)) {
            ++borderSquares;
            longOnBorder += onLongBorderRun[square] ? 1 : 0;
        }
    }
    std::vector<int> owner = ownerOfSquares(solution);
    int frames = 0;
    // Filled for all flows before the nesting test below, because that test looks up the result of
    // the inner flow, which may have a higher index.
    std::vector<int> shadowed(solution.flows.size(), -1);
    for (int f = 0; f < static_cast<int>(solution.flows.size()); ++f) {
        shadowed[f] = shadowedFlow(grid, owner, solution, f);
        frames += shadowed[f] >= 0 ? 1 : 0;
    }
    for (int f = 0; f < static_cast<int>(solution.flows.size()); ++f) {
        int inner = shadowed[f];
        // The index check comes first, since -1 would read outside the vector. Both flows must be
        // frames and both must bend at least kOutlineTurns times, so straight neighbours are left
        // to the stripe test.
        look.concentricFrames = look.concentricFrames || (inner >= 0 && shadowed[inner] >= 0 &&
                                                          turnsOfFlow[f] >= LevelLook::kOutlineTurns &&
                                                          turnsOfFlow[inner] >= LevelLook::kOutlineTurns);
    }
    look.parallelStripes = hasParallelStripes(stripes, solution.size);
    double squares = grid.squareCount();
    look.longestRun = longest / n;
    look.longRunShare = static_cast<double>(std::count(onLongRun.begin(), onLongRun.end(), true)) / squares;
    look.edgeRunShare = static_cast<double>(longOnBorder) / borderSquares;
    look.turnsPerSquare = turns / squares;
    look.frameShare = static_cast<double>(frames) / static_cast<double>(solution.flows.size());
    look.lengthSpread = lengthSpreadOf(solution);
    return look;
}

} // namespace levelgen
