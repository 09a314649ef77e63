#include "solver/Solver.h"

#include "solver/ChessboardParity.h"
#include "solver/LevelCheck.h"
#include "solver/SearchRace.h"
#include "solver/SearchRun.h"

namespace solver {
namespace {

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
    if (!known && SearchRace::worthRunning(puzzle)) {
        return SearchRace(puzzle, limit).run();
    }
    SearchRun run(puzzle, SearchRun::Kind::Plain, limit, known);
    run.advance();
    return run.result();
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
