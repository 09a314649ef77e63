// Feeds arbitrary input to the solver the way a game screen may: as a level string read strictly,
// and as a level built straight from bytes (size, then colour and two ends per flow, any of them
// off the board), solved with a small effort limit. A rejection must say why, and every solution
// given must really solve the level.
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>

namespace {

// Enough to decide small boards, little enough to keep every input quick.
constexpr long kEffort = 300;

bool sameEnds(const solver::Level& puzzle, const solver::Level& solution) {
    if (solution.flows.size() != puzzle.flows.size()) {
        return false;
    }
    for (std::size_t f = 0; f < puzzle.flows.size(); ++f) {
        if (solution.flows[f].firstEnd() != puzzle.flows[f].firstEnd() ||
            solution.flows[f].secondEnd() != puzzle.flows[f].secondEnd()) {
            return false;
        }
    }
    return true;
}

// One byte for the size, then three per flow: colour and two ends, read as signed so that some
// fall off the board.
solver::Level levelFromBytes(const std::uint8_t* data, std::size_t size) {
    solver::Level level;
    level.size = size > 0 ? data[0] % 24 : 0;
    for (std::size_t i = 1; i + 2 < size; i += 3) {
        int first = static_cast<std::int8_t>(data[i + 1]);
        int second = static_cast<std::int8_t>(data[i + 2]);
        level.flows.push_back({data[i] % 16, {first, second}});
    }
    return level;
}

void checkAnswer(const solver::Level& level) {
    solver::SolveResult result = solver::Solver::solve(level, {kEffort});
    if (result.outcome == solver::SolveResult::Outcome::Invalid && result.problem.empty()) {
        std::abort();
    }
    for (const solver::Level& solution : result.solutions) {
        if (!solver::LevelCheck::solutionProblem(solution).empty() || !sameEnds(level, solution)) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<solver::Level> level = solver::LevelString::parse(text, &error);
    if (level) {
        checkAnswer(*level);
    } else if (error.empty()) {
        std::abort(); // a rejected level must say why
    }
    checkAnswer(levelFromBytes(data, size));
    return 0;
}
