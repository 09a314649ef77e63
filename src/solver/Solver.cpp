#include "solver/Solver.h"

#include "solver/ChessboardParity.h"
#include "solver/FlowCorridor.h"
#include "solver/FlowEncoding.h"
#include "solver/LevelCheck.h"

#include <cadical.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace solver {
namespace {

class ConflictCounter : public CaDiCaL::Learner {
public:
    bool learning(int) override {
        ++count;
        return false;
    }
    void learn(int) override {}

    long count = 0;
};

// Asked by CaDiCaL between steps of its search, so a stop request ends a long round at once.
class StopFlag : public CaDiCaL::Terminator {
public:
    explicit StopFlag(const SolveLimit& limit) : limit_(limit) {}
    bool terminate() override { return limit_.stopped(); }

private:
    const SolveLimit& limit_;
};

// The pipes of one SAT model, split into the paths that start at ends and the loops left over.
struct Decoded {
    std::vector<std::vector<int>> paths;
    std::vector<std::vector<int>> loopEdges;
    std::vector<int> pipeEdges;
};

class SearchRound {
public:
    SearchRound(const Level& puzzle, const FlowEncoding& encoding, CaDiCaL::Solver& sat)
        : puzzle_(puzzle), encoding_(encoding), sat_(sat), neighbours_(puzzle.squareCount()) {}

    Decoded decode() {
        Decoded out;
        for (int index = 0; index < encoding_.edgeCount(); ++index) {
            if (sat_.val(encoding_.edgeVariable(index)) > 0) {
                auto [a, b] = encoding_.edge(index);
                neighbours_[a].push_back({b, index});
                neighbours_[b].push_back({a, index});
                out.pipeEdges.push_back(index);
            }
        }
        std::vector<bool> seen(puzzle_.squareCount(), false);
        for (const Flow& flow : puzzle_.flows) {
            out.paths.push_back(walk(flow.firstEnd(), seen, nullptr));
        }
        for (int square = 0; square < puzzle_.squareCount(); ++square) {
            if (!seen[square]) {
                std::vector<int> edges;
                walk(square, seen, &edges);
                out.loopEdges.push_back(edges);
            }
        }
        return out;
    }

private:
    struct Link {
        int square;
        int edge;
    };

    // Follows pipes from a square until they end or come back round.
    std::vector<int> walk(int start, std::vector<bool>& seen, std::vector<int>* edges) {
        std::vector<int> squares{start};
        seen[start] = true;
        int previous = -1;
        int current = start;
        while (true) {
            std::optional<Link> next;
            for (const Link& link : neighbours_[current]) {
                if (link.square != previous) {
                    next = link;
                    break;
                }
            }
            if (!next) {
                break;
            }
            if (edges) {
                edges->push_back(next->edge);
            }
            if (seen[next->square]) {
                break;
            }
            seen[next->square] = true;
            squares.push_back(next->square);
            previous = current;
            current = next->square;
        }
        return squares;
    }

    const Level& puzzle_;
    const FlowEncoding& encoding_;
    CaDiCaL::Solver& sat_;
    std::vector<std::vector<Link>> neighbours_;
};

Level levelFromPaths(const Level& puzzle, const std::vector<std::vector<int>>& paths) {
    Level solution;
    solution.size = puzzle.size;
    for (size_t f = 0; f < puzzle.flows.size(); ++f) {
        solution.flows.push_back({puzzle.flows[f].color, paths[f]});
    }
    return solution;
}

void addNotAll(CaDiCaL::Solver& sat, const FlowEncoding& encoding, const std::vector<int>& edges) {
    for (int index : edges) {
        sat.add(-encoding.edgeVariable(index));
    }
    sat.add(0);
}

// The pipes of a whole solution as encoding edge indices.
std::vector<int> pipeEdgesOf(const FlowEncoding& encoding, const Level& solution) {
    std::vector<int> edges;
    for (const Flow& flow : solution.flows) {
        for (size_t i = 1; i < flow.squares.size(); ++i) {
            edges.push_back(encoding.edgeIndex(flow.squares[i - 1], flow.squares[i]));
        }
    }
    return edges;
}

// Starting each decision on the known solution's side keeps the search close to it.
void preferSolution(CaDiCaL::Solver& sat, const FlowEncoding& encoding, const Level& solution) {
    std::vector<bool> used(encoding.edgeCount(), false);
    for (int index : pipeEdgesOf(encoding, solution)) {
        used[index] = true;
    }
    for (int index = 0; index < encoding.edgeCount(); ++index) {
        sat.phase(used[index] ? encoding.edgeVariable(index) : -encoding.edgeVariable(index));
    }
    for (size_t f = 0; f < solution.flows.size(); ++f) {
        for (int square : solution.flows[f].squares) {
            encoding.preferFlow(sat, square, static_cast<int>(f));
        }
    }
}

// Rounds are bounded by the limit as well as conflicts, so a board that keeps growing loops cannot
// run on for ever on rounds that learn nothing.
long effortLeft(const SolveLimit& limit, long conflicts, long rounds) {
    if (limit.effort == SolveLimit::kUnlimited) {
        return 1;
    }
    return rounds >= limit.effort ? 0 : limit.effort - conflicts;
}

// The next round may take what is left of the effort, and of the slice it is given, if any.
void limitRound(CaDiCaL::Solver& sat, const SolveLimit& limit, long effortLeft, long slice) {
    long cap = limit.effort == SolveLimit::kUnlimited ? slice : effortLeft;
    if (slice != SolveLimit::kUnlimited) {
        cap = std::max(1L, std::min(slice, cap));
    }
    if (cap != SolveLimit::kUnlimited) {
        sat.limit("conflicts", static_cast<int>(std::min<long>(cap, std::numeric_limits<int>::max())));
    }
}

void configure(CaDiCaL::Solver& sat) {
    sat.set("quiet", 1);
    // The solver's opening guesses at easy answers cost many times the real search on these boards.
    sat.set("lucky", 0);
    // Most of the work is ruling out what cannot be, a second solution above all: the solver's
    // setting for refutations, and first guesses of "no pipe here, not this flow", which is what
    // nearly every variable turns out to be, halve the slowest solves of the biggest shipped boards.
    // A proof from a known solution guesses that solution instead (preferSolution).
    sat.configure("unsat");
    sat.set("phase", 0);
}

SolveResult search(const Level& puzzle, const SolveLimit& limit, const Level* known) {
    SolveResult result;
    // A puzzle made by hand may be anything; the encoding must never see one it cannot hold.
    result.problem = LevelCheck::puzzleProblem(puzzle);
    if (!result.problem.empty()) {
        result.outcome = SolveResult::Outcome::Invalid;
        return result;
    }
    if (!ChessboardParity::allowsCover(puzzle)) {
        result.outcome = SolveResult::Outcome::None;
        return result;
    }
    // Corridors only help to a first solution, which a proof from a known one has already.
    const bool corridors = !known && FlowCorridor::worthTrying(puzzle);
    FlowEncoding encoding(puzzle, corridors ? FlowEncoding::Codes::OneHot : FlowEncoding::Codes::Binary);
    CaDiCaL::Solver sat;
    configure(sat);
    ConflictCounter conflicts;
    sat.connect_learner(&conflicts);
    StopFlag stopFlag(limit);
    if (limit.stop) {
        sat.connect_terminator(&stopFlag);
    }
    encoding.addTo(sat);
    if (known) {
        result.solutions.push_back(*known);
        preferSolution(sat, encoding, *known);
        addNotAll(sat, encoding, pipeEdgesOf(encoding, *known));
    }

    std::optional<FlowCorridor> corridor;
    if (corridors) {
        corridor.emplace(puzzle, encoding);
    }
    bool undecided = false;
    while (result.solutions.size() < 2) {
        long left = effortLeft(limit, conflicts.count, result.rounds);
        if (left <= 0 || limit.stopped()) {
            undecided = true;
            break;
        }
        const bool inCorridor = corridor && result.solutions.empty() && corridor->open();
        if (inCorridor) {
            corridor->assumeIn(sat);
        }
        limitRound(sat, limit, left,
                   inCorridor ? corridor->conflictsLeft(conflicts.count) : SolveLimit::kUnlimited);
        ++result.rounds;
        int status = sat.solve();
        if (inCorridor && status != 10) {
            corridor->roundFailed(sat, status == 20, conflicts.count);
            continue;
        }
        if (status != 10) {
            undecided = status != 20;
            break;
        }
        Decoded decoded = SearchRound(puzzle, encoding, sat).decode();
        if (!decoded.loopEdges.empty()) {
            for (const std::vector<int>& loop : decoded.loopEdges) {
                addNotAll(sat, encoding, loop);
            }
            result.loopsCut += static_cast<int>(decoded.loopEdges.size());
            continue;
        }
        result.solutions.push_back(levelFromPaths(puzzle, decoded.paths));
        // All solutions use the same number of pipes, so another one must miss one of these.
        addNotAll(sat, encoding, decoded.pipeEdges);
    }
    if (limit.stop) {
        sat.disconnect_terminator();
    }
    sat.disconnect_learner();
    result.effort = conflicts.count;
    result.outcome = undecided                      ? SolveResult::Outcome::Undecided
                     : result.solutions.empty()     ? SolveResult::Outcome::None
                     : result.solutions.size() == 1 ? SolveResult::Outcome::Unique
                                                    : SolveResult::Outcome::Multiple;
    return result;
}

} // namespace

SolveResult Solver::solve(const Level& puzzle, const SolveLimit& limit) {
    return search(puzzle, limit, nullptr);
}

SolveResult Solver::solveKnowing(const Level& solution, const SolveLimit& limit) {
    // A broken "solution" would exclude pipes that do not exist; only its ends are then trusted.
    bool usable = LevelCheck::solutionProblem(solution).empty();
    return search(solution, limit, usable ? &solution : nullptr);
}

} // namespace solver
