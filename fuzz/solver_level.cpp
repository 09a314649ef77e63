// Feeds arbitrary text to the solver the way the level editor will: a player's level string is read
// strictly and, when it reads, solved with a small effort limit. Every answer must be one of the four
// outcomes, and every solution it gives must really solve the level.
#include "solver/LevelCheck.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::optional<solver::Level> level = solver::LevelString::parse(text, &error);
    if (!level) {
        if (error.empty()) {
            std::abort(); // a rejected level must say why
        }
        return 0;
    }
    solver::SolveResult result = solver::Solver::solve(*level, {kEffort});
    for (const solver::Level& solution : result.solutions) {
        if (!solver::LevelCheck::solutionProblem(solution).empty() || !sameEnds(*level, solution)) {
            std::abort();
        }
    }
    return 0;
}
