#pragma once

#include "solver/Level.h"
#include "solver/SearchRun.h"
#include "solver/SolveLimit.h"
#include "solver/SolveResult.h"

#include <optional>

namespace solver {

// On open boards of few long flows either kind of search may stall: the plain one on pairing far
// ends, the one in corridors on guesses that never fit a board with few solutions. Neither can tell
// beforehand which one a board needs, so they take turns of doubling length on one thread and the
// first answer wins, at a cost of a few times the effort of the one that would have won alone. On
// boards with about as many flows as ours the plain search goes first and the corridors are only
// set up once it has had a turn, so boards it decides at once cost nothing more; with fewer flows
// the corridors, which find most of those boards' solutions in a few dozen conflicts, go first.
class SearchRace {
public:
    // Boards with fewer squares per flow leave each flow little room to stray: the plain search
    // finds their solutions at once.
    static constexpr int kMinSquaresPerFlow = 13;

    static bool worthRunning(const Level& puzzle);

    // For a puzzle that has passed LevelCheck::puzzleProblem.
    SearchRace(const Level& puzzle, const SolveLimit& limit);

    SolveResult run();

private:
    // Every board we ship is decided from its ends within this, so the race never slows them.
    static constexpr long kPlainFirstTurn = 4000;
    static constexpr int kCorridorsFirstSquaresPerFlow = 16;
    static constexpr long kCorridorsFirstTurn = 2000;

    SearchRun& corridors();
    // Gives the run its turn; true once the race is over.
    bool takeTurn(SearchRun& run, long turn);
    long spent() const;
    bool outOfEffort() const;
    SolveResult answerOf(const SearchRun& run) const;

    const Level& puzzle_;
    const SolveLimit& limit_;
    SearchRun plain_;
    std::optional<SearchRun> corridors_;
};

} // namespace solver
