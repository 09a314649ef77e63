#pragma once

#include "levelgen/GeneratorSettings.h"
#include "levelgen/SolverNames.h"
#include "solver/Level.h"

#include <cstdint>
#include <optional>

namespace levelgen {

// What generation produced: a level with exactly one solution (its flows list the whole pipes) and
// the grade used to order pages from easy to hard: the solver's effort in ruling out a second
// solution of this very level (Solver::solveKnowing), at most the generator's effort limit.
struct GeneratedLevel {
    Level level;
    long grade = 0;
    int attempts = 0; // random covers drawn before one could be made unique
};

// Makes random levels with exactly one solution. Difficulty 0 (gentle) to 100 (hard) sets how many
// flows the board starts with and how many it is merged down to once it has one solution: fewer,
// longer flows leave more to work out. The same size, seed and
// difficulty always give the same level under the same settings.
class Generator {
public:
    static constexpr int kMinDifficulty = 0;
    static constexpr int kMaxDifficulty = 100;

    static int minFlows(int size);
    static int maxFlows(int size);

    static std::optional<GeneratedLevel>
    generate(int size, uint64_t seed, int difficulty,
             const GeneratorSettings& settings = GeneratorSettings::quick());
};

} // namespace levelgen
