// Solver and generator speed. Proving reports per-level percentiles over every shipped board of
// each size, proven as the level tests prove them (no second solution besides the listed one) and,
// for comparison, from the ends alone; generation reports levels per second, with the settings of
// single levels and with those of the packs; grading and whole pack candidates report per-board
// percentiles.
#include "levelgen/FewLongFlows.h"
#include "levelgen/Generator.h"
#include "levelgen/HumanGrader.h"
#include "levelgen/PackBuilder.h"
#include "solver/LevelString.h"
#include "solver/Solver.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace levelgen;
using namespace solver;

const std::vector<std::string> kPackFiles = {"pack_a",  "pack_b",  "pack_c",  "pack_p1",
                                             "pack_p2", "pack_p3", "pack_p4", "pack_p5"};

const std::map<int, std::vector<Level>>& shippedBySize() {
    static const std::map<int, std::vector<Level>> levels = [] {
        std::map<int, std::vector<Level>> bySize;
        for (const std::string& pack : kPackFiles) {
            std::ifstream in(std::string(VELOOP_SOURCE_DIR) + "/assets/levels/" + pack + ".txt");
            for (std::string line; std::getline(in, line);) {
                if (std::optional<Level> level = LevelString::parse(line)) {
                    bySize[level->size].push_back(*level);
                }
            }
        }
        return bySize;
    }();
    return levels;
}

double percentile(std::vector<double> values, double fraction) {
    std::sort(values.begin(), values.end());
    size_t index = static_cast<size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[std::min(index, values.size() - 1)];
}

// Times `work` on every shipped board of the state's size and reports per-board percentiles.
void timeEachShippedLevel(benchmark::State& state, const std::function<void(const Level&)>& work) {
    auto found = shippedBySize().find(static_cast<int>(state.range(0)));
    if (found == shippedBySize().end()) {
        state.SkipWithError("no shipped levels of this size");
        return;
    }
    const std::vector<Level>& levels = found->second;
    std::vector<double> millis;
    for (auto _ : state) {
        for (const Level& level : levels) {
            auto start = std::chrono::steady_clock::now();
            work(level);
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
    }
    state.counters["levels"] = static_cast<double>(levels.size());
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
}

void proveEachLevel(benchmark::State& state, bool fromEndsAlone) {
    timeEachShippedLevel(state, [fromEndsAlone](const Level& level) {
        SolveResult result = fromEndsAlone ? Solver::solve(level) : Solver::solveKnowing(level);
        benchmark::DoNotOptimize(result.outcome);
    });
}

void BM_ProveUnique(benchmark::State& state) {
    proveEachLevel(state, false);
}
BENCHMARK(BM_ProveUnique)->DenseRange(5, 14)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_SolveFromEnds(benchmark::State& state) {
    proveEachLevel(state, true);
}
// What the level editor asks of a player's level, on the boards we ship.
BENCHMARK(BM_SolveFromEnds)->DenseRange(5, 14)->Unit(benchmark::kMillisecond)->Iterations(1);

// Boards unlike ours, with a few long flows: the plain SAT search's weak spot, raced against a
// search inside guessed corridors. Each is solved with the limit player-made levels get;
// "undecided" counts the boards it could not decide within it. The last has as many flows as the
// race is run for.
void BM_SolveFewLongFlows(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int flows = static_cast<int>(state.range(1));
    constexpr int kBoards = 6;
    std::vector<double> millis;
    int undecided = 0;
    for (auto _ : state) {
        for (int seed = 1; seed <= kBoards; ++seed) {
            Level puzzle = FewLongFlows::make(size, flows, static_cast<uint64_t>(seed));
            auto start = std::chrono::steady_clock::now();
            SolveResult result = Solver::solve(puzzle, {SolveLimit::kPlayerLevelEffort});
            millis.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
            undecided += result.outcome == SolveResult::Outcome::Undecided ? 1 : 0;
        }
    }
    state.counters["boards"] = kBoards;
    state.counters["undecided"] = undecided;
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["max_ms"] = *std::max_element(millis.begin(), millis.end());
}
BENCHMARK(BM_SolveFewLongFlows)
    ->Args({8, 4})
    ->Args({10, 5})
    ->Args({12, 6})
    ->Args({14, 10})
    ->Args({17, 9})
    ->Args({16, 12})
    ->Args({17, 14})
    ->Args({17, 19})
    ->Args({17, 22})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// The deduction ladder on every shipped board of a size, with the guesses capped as when the packs
// are built: what grading a candidate costs.
void BM_HumanGrade(benchmark::State& state) {
    timeEachShippedLevel(state, [](const Level& level) {
        HumanGrade grade = HumanGrader::grade(level, PackBuilder::kMaxSearchBranches);
        benchmark::DoNotOptimize(grade);
    });
}
BENCHMARK(BM_HumanGrade)->DenseRange(5, 14)->Unit(benchmark::kMillisecond)->Iterations(1);

void generateEach(benchmark::State& state, const GeneratorSettings& settings) {
    const int size = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    std::vector<double> millis;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::optional<GeneratedLevel> made = Generator::generate(size, seed++, 50, settings);
        benchmark::DoNotOptimize(made);
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.SetItemsProcessed(state.iterations());
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p95_ms"] = percentile(millis, 0.95);
}

void BM_Generate(benchmark::State& state) {
    generateEach(state, GeneratorSettings::quick());
}
BENCHMARK(BM_Generate)->DenseRange(5, 14)->Unit(benchmark::kMillisecond)->Iterations(40);

// One candidate of the pack builder: generated with the packs' settings, its look checked and, when
// lively, graded. "kept" counts the candidates a pack could use.
void BM_PackCandidate(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    uint64_t seed = 1;
    int kept = 0;
    std::vector<double> millis;
    for (auto _ : state) {
        auto start = std::chrono::steady_clock::now();
        std::optional<GradedLevel> made =
            PackBuilder::candidate(size, seed++, 50, GeneratorSettings::packQuality());
        millis.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        kept += made ? 1 : 0;
    }
    state.counters["kept"] = kept;
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p95_ms"] = percentile(millis, 0.95);
}
BENCHMARK(BM_PackCandidate)->DenseRange(5, 14)->Unit(benchmark::kMillisecond)->Iterations(40);

// The pack builder spends more proofs on the looks of the biggest boards.
void BM_GeneratePackQuality(benchmark::State& state) {
    generateEach(state, GeneratorSettings::packQuality());
}
BENCHMARK(BM_GeneratePackQuality)->Arg(13)->Arg(14)->Unit(benchmark::kMillisecond)->Iterations(40);

void BM_ProveEveryShippedLevel(benchmark::State& state) {
    for (auto _ : state) {
        int proven = 0;
        for (const auto& [size, levels] : shippedBySize()) {
            for (const Level& level : levels) {
                proven += Solver::solveKnowing(level).outcome == SolveResult::Outcome::Unique ? 1 : 0;
            }
        }
        state.counters["proven"] = proven;
    }
}
BENCHMARK(BM_ProveEveryShippedLevel)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
