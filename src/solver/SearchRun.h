#pragma once

#include "solver/FlowCorridor.h"
#include "solver/FlowEncoding.h"
#include "solver/Level.h"
#include "solver/SolveLimit.h"
#include "solver/SolveResult.h"

#include <memory>
#include <optional>

namespace CaDiCaL {
class Solver;
}

namespace solver {

// One SAT search for the solutions of a puzzle that has passed LevelCheck::puzzleProblem, run on
// for as many conflicts as it is given at a time, so that two searches of different kinds can take
// turns on one thread: whatever each has learned stays with it between turns.
class SearchRun {
public:
    enum class Kind {
        // Guesses square by square from the start.
        Plain,
        // Looks for the first solution inside guessed corridors first (FlowCorridor).
        Corridors,
    };

    // With `known`, a whole solution, only a second one is searched for, starting near it.
    SearchRun(const Level& puzzle, Kind kind, const SolveLimit& limit, const Level* known = nullptr);
    ~SearchRun();
    SearchRun(const SearchRun&) = delete;
    SearchRun& operator=(const SearchRun&) = delete;

    // Searches until the answer is known or the run's work reaches `workUntil` (SolveLimit::kUnlimited:
    // until the answer or the limit).
    void advance(long workUntil = SolveLimit::kUnlimited);

    bool finished() const { return finished_; }
    long conflicts() const;
    long rounds() const { return result_.rounds; }
    // Conflicts, plus a charge for every round: starting a round again under many assumptions costs
    // far more time than its conflicts tell, so that two runs taking turns get about equal time.
    long work() const;
    // Once finished: the answer, with the run's own effort.
    SolveResult result() const;

private:
    class ConflictCounter;
    class StopFlag;
    enum class Round { Continue, Paused, Finished };

    static constexpr long kWorkPerRound = FlowCorridor::kConflictsPerRefutation;

    Round runRound(long workUntil);
    void takeModel();

    const Level& puzzle_;
    const SolveLimit& limit_;
    FlowEncoding encoding_;
    std::unique_ptr<CaDiCaL::Solver> sat_;
    std::unique_ptr<ConflictCounter> counter_;
    std::unique_ptr<StopFlag> stopFlag_;
    std::optional<FlowCorridor> corridor_;
    SolveResult result_;
    bool finished_ = false;
    bool undecided_ = false;
};

} // namespace solver
