#include "solver/SearchRun.h"

#include <cadical.hpp>

#include <algorithm>
#include <limits>
#include <optional>

namespace solver {

class SearchRun::ConflictCounter : public CaDiCaL::Learner {
public:
    bool learning(int) override {
        ++count;
        return false;
    }
    void learn(int) override {}

    long count = 0;
};

// Asked by CaDiCaL between steps of its search, so a stop request ends a long round at once.
class SearchRun::StopFlag : public CaDiCaL::Terminator {
public:
    explicit StopFlag(const SolveLimit& limit) : limit_(limit) {}
    bool terminate() override { return limit_.stopped(); }

private:
    const SolveLimit& limit_;
};

namespace {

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

} // namespace

SearchRun::SearchRun(const Level& puzzle, Kind kind, const SolveLimit& limit, const Level* known)
    : puzzle_(puzzle), limit_(limit),
      encoding_(puzzle, kind == Kind::Corridors ? FlowEncoding::Codes::OneHot : FlowEncoding::Codes::Binary),
      sat_(std::make_unique<CaDiCaL::Solver>()), counter_(std::make_unique<ConflictCounter>()),
      stopFlag_(std::make_unique<StopFlag>(limit)) {
    configure(*sat_);
    sat_->connect_learner(counter_.get());
    if (limit.stop) {
        sat_->connect_terminator(stopFlag_.get());
    }
    encoding_.addTo(*sat_);
    if (known) {
        result_.solutions.push_back(*known);
        preferSolution(*sat_, encoding_, *known);
        addNotAll(*sat_, encoding_, pipeEdgesOf(encoding_, *known));
    }
    // Corridors only help to a first solution, which a proof from a known one has already.
    if (kind == Kind::Corridors && !known) {
        corridor_.emplace(puzzle, encoding_);
    }
}

SearchRun::~SearchRun() {
    if (limit_.stop) {
        sat_->disconnect_terminator();
    }
    sat_->disconnect_learner();
}

long SearchRun::conflicts() const {
    return counter_->count;
}

long SearchRun::work() const {
    return counter_->count + kWorkPerRound * result_.rounds;
}

void SearchRun::advance(long workUntil) {
    while (!finished_) {
        Round round = runRound(workUntil);
        if (round == Round::Paused) {
            return;
        }
        finished_ = round == Round::Finished || result_.solutions.size() >= 2;
    }
}

SearchRun::Round SearchRun::runRound(long workUntil) {
    const long count = counter_->count;
    long left = effortLeft(limit_, count, result_.rounds);
    if (left <= 0 || limit_.stopped()) {
        undecided_ = true;
        return Round::Finished;
    }
    const bool bounded = workUntil != SolveLimit::kUnlimited;
    if (bounded && work() >= workUntil) {
        return Round::Paused;
    }
    const bool inCorridor = corridor_ && result_.solutions.empty() && corridor_->open();
    if (inCorridor) {
        corridor_->assumeIn(*sat_);
    }
    long slice = inCorridor ? corridor_->conflictsLeft(count) : SolveLimit::kUnlimited;
    // A round cut short by the end of the turn is taken up again on the next one, not counted as
    // a failed corridor.
    const long turnLeft = bounded ? workUntil - work() : SolveLimit::kUnlimited;
    const bool endsWithTurn = bounded && (slice == SolveLimit::kUnlimited || turnLeft < slice);
    if (endsWithTurn) {
        slice = turnLeft;
    }
    limitRound(*sat_, limit_, left, slice);
    ++result_.rounds;
    int status = sat_->solve();
    // CaDiCaL counts a few conflicts that learn nothing, so its limit can end the turn a little
    // before our count does.
    if (status == 0 && endsWithTurn && !limit_.stopped()) {
        return Round::Paused;
    }
    if (inCorridor && status != 10) {
        corridor_->roundFailed(*sat_, status == 20, counter_->count);
        return Round::Continue;
    }
    if (status != 10) {
        undecided_ = status != 20;
        return Round::Finished;
    }
    takeModel();
    return Round::Continue;
}

void SearchRun::takeModel() {
    Decoded decoded = SearchRound(puzzle_, encoding_, *sat_).decode();
    if (!decoded.loopEdges.empty()) {
        for (const std::vector<int>& loop : decoded.loopEdges) {
            addNotAll(*sat_, encoding_, loop);
        }
        result_.loopsCut += static_cast<int>(decoded.loopEdges.size());
        return;
    }
    result_.solutions.push_back(levelFromPaths(puzzle_, decoded.paths));
    // All solutions use the same number of pipes, so another one must miss one of these.
    addNotAll(*sat_, encoding_, decoded.pipeEdges);
}

SolveResult SearchRun::result() const {
    SolveResult out = result_;
    out.effort = counter_->count;
    out.outcome = undecided_                     ? SolveResult::Outcome::Undecided
                  : out.solutions.empty()        ? SolveResult::Outcome::None
                  : out.solutions.size() == 1    ? SolveResult::Outcome::Unique
                                                 : SolveResult::Outcome::Multiple;
    return out;
}

} // namespace solver
