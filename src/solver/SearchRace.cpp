/*
 * Alternates two resumable searches on the calling thread until one finishes, their shared effort
 * is spent or a stop is requested. The puzzle and limit are held by reference and must outlive the
 * race.
 */
#include "solver/SearchRace.h"

#include <algorithm>

namespace solver {

bool SearchRace::worthRunning(const Level& puzzle) {
    return puzzle.squareCount() >= kMinSquaresPerFlow * static_cast<int>(puzzle.flows.size());
}

SearchRace::SearchRace(const Level& puzzle, const SolveLimit& limit)
    : puzzle_(puzzle), limit_(limit), plain_(puzzle, SearchRun::Kind::Plain, limit) {}

SolveResult SearchRace::run() {
    const bool corridorsFirst =
        puzzle_.squareCount() >= kCorridorsFirstSquaresPerFlow * static_cast<int>(puzzle_.flows.size());
    for (long turn = corridorsFirst ? kCorridorsFirstTurn : kPlainFirstTurn;; turn *= 2) {
        for (int i = 0; i < 2; ++i) {
            // Whichever search goes first, both get a turn of equal length before it doubles:
            // 4000, 4000, 8000, 8000.
            SearchRun& run = (i == 0) != corridorsFirst ? plain_ : corridors();
            if (takeTurn(run, turn)) {
                return answerOf(run);
            }
        }
    }
}

SearchRun& SearchRace::corridors() {
    if (!corridors_) {
        corridors_.emplace(puzzle_, SearchRun::Kind::Corridors, limit_);
    }
    return *corridors_;
}

bool SearchRace::takeTurn(SearchRun& run, long turn) {
    long until = run.work() + turn;
    if (limit_.effort != SolveLimit::kUnlimited) {
        // Each run checks the limit against its own conflicts only, so the shared remainder is
        // applied here: with 10000 allowed and 7000 spent, a turn of 8000 shrinks to 3000.
        until = std::min(until, run.work() + std::max(0L, limit_.effort - spent()));
    }
    run.advance(until);
    return run.finished() || outOfEffort() || limit_.stopped();
}

long SearchRace::spent() const {
    return plain_.conflicts() + (corridors_ ? corridors_->conflicts() : 0);
}

bool SearchRace::outOfEffort() const {
    return limit_.effort != SolveLimit::kUnlimited && spent() >= limit_.effort;
}

SolveResult SearchRace::answerOf(const SearchRun& run) const {
    SolveResult result = run.result();
    // An unfinished run without solutions would otherwise report None, as if the board had been
    // proved unsolvable.
    if (!run.finished()) {
        result.outcome = SolveResult::Outcome::Undecided;
    }
    result.effort = spent();
    result.rounds = plain_.rounds() + (corridors_ ? corridors_->rounds() : 0);
    return result;
}

} // namespace solver
