// Costs of the puzzle model's hot paths: drag steps, route choice, loading, undo snapshots.
#include "../tests/model/LiteralRouteEnumerator.h"
#include "model/MonotoneRouteFinder.h"
#include "model/MyGame.h"

#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

namespace {

constexpr int kSize = 14;
constexpr int kLastSquare = kSize * kSize - 1;

int Square(int x, int y) {
    return x + y * kSize;
}

// One flow from corner to corner, and optionally other flows whose ends are scattered over the
// board as obstacles (none on the corners, none on the diagonal's two neighbours of the corners).
std::string JumpLevel(bool scatteredObstacles) {
    std::string level = "14;0," + std::to_string(kLastSquare);
    if (!scatteredObstacles)
        return level;
    std::mt19937 random(7);
    std::vector<int> squares;
    std::vector<bool> used(kSize * kSize, false);
    used[0] = used[kLastSquare] = used[1] = used[kSize] = used[kLastSquare - 1] = used[kLastSquare - kSize] =
        true;
    while (squares.size() < 30) {
        const int square = std::uniform_int_distribution<int>(0, kLastSquare)(random);
        if (!used[static_cast<std::size_t>(square)]) {
            used[static_cast<std::size_t>(square)] = true;
            squares.push_back(square);
        }
    }
    for (std::size_t i = 0; i < squares.size(); i += 2)
        level += ";" + std::to_string(squares[i]) + "," + std::to_string(squares[i + 1]);
    return level;
}

// A jump from one corner to the other and the retreat to the corner again: two TouchMove calls.
void BM_TouchMoveCornerJumpAndBack(benchmark::State& state) {
    MyGame game(false);
    if (!game.LoadGame(JumpLevel(state.range(0) != 0))) {
        state.SkipWithError(game.lastError().c_str());
        return;
    }
    game.TouchDown(0);
    for (auto _ : state) {
        game.TouchMove(kLastSquare);
        game.TouchMove(0);
    }
    game.TouchMove(kLastSquare);
    state.counters["drawn"] = static_cast<double>(game.paths[0]->squares.size());
}
BENCHMARK(BM_TouchMoveCornerJumpAndBack)->ArgName("obstacles")->Arg(0)->Arg(1);

// The worst case of one drag step: a jump from corner to corner over a board full of other pipes (rows
// 1 to 12, each drawn from end to end), which the route crosses all of, and the retreat to the corner.
void BM_CornerJumpOverFullBoard(benchmark::State& state) {
    MyGame game(false);
    std::string level = "14;0," + std::to_string(kLastSquare);
    for (int y = 1; y < kSize - 1; ++y)
        level += ";" + std::to_string(Square(0, y)) + "," + std::to_string(Square(kSize - 1, y));
    if (!game.LoadGame(level)) {
        state.SkipWithError(game.lastError().c_str());
        return;
    }
    for (int y = 1; y < kSize - 1; ++y) {
        game.TouchDown(Square(0, y));
        game.TouchMove(Square(kSize - 1, y));
        game.TouchUp();
    }
    game.TouchDown(0);
    for (auto _ : state) {
        game.TouchMove(kLastSquare);
        game.TouchMove(0);
    }
    game.TouchMove(kLastSquare);
    int broken = 0;
    for (const auto& path : game.paths)
        broken += path->breakIndex >= 0;
    state.counters["drawn"] = static_cast<double>(game.paths[0]->squares.size());
    state.counters["broken"] = broken;
}
BENCHMARK(BM_CornerJumpOverFullBoard);

std::vector<unsigned char> ObstacleMask(bool scattered) {
    MyGame game(false);
    game.LoadGame(JumpLevel(scattered));
    std::vector<unsigned char> mask(kSize * kSize, 0);
    for (int s = 1; s < kLastSquare; ++s)
        mask[static_cast<std::size_t>(s)] = game.IsSquareOccupied(s, true, false, false) ? 1 : 0;
    return mask;
}

// Route choice alone for a jump of k x k squares: counted, and listed literally.
void BM_RouteCounted(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::vector<unsigned char> mask = ObstacleMask(state.range(1) != 0);
    MonotoneRouteFinder finder;
    std::vector<GridPoint> route;
    for (auto _ : state)
        benchmark::DoNotOptimize(finder.FindMiddleRoute({0, 0}, {k, k}, mask, kSize, route));
    state.counters["routes"] = static_cast<double>(finder.lastRouteCount());
}

void BM_RouteEnumerated(benchmark::State& state) {
    const int k = static_cast<int>(state.range(0));
    const std::vector<unsigned char> mask = ObstacleMask(state.range(1) != 0);
    LiteralRouteEnumerator enumerator(mask, kSize);
    std::vector<std::vector<GridPoint>> routes;
    for (auto _ : state) {
        enumerator.Enumerate({0, 0}, {k, k}, routes, ~std::size_t{0});
        benchmark::DoNotOptimize(routes.empty() ? nullptr : &routes[routes.size() / 2]);
    }
    state.counters["routes"] = static_cast<double>(routes.size());
}

void RouteSizes(benchmark::internal::Benchmark* bench, int largestOpen) {
    bench->ArgNames({"k", "obstacles"});
    for (int k = 1; k <= largestOpen; ++k)
        bench->Args({k, 0});
    for (int k = 1; k < kSize; ++k)
        bench->Args({k, 1});
}
BENCHMARK(BM_RouteCounted)->Apply([](auto* b) { RouteSizes(b, kSize - 1); });
// Listing every route on an open board stores C(2k, k) routes of 2k + 1 squares: at k = 12 that is
// 2.7 million routes (over half a gigabyte), at k = 13 over two gigabytes, so the literal form stops
// at k = 11 there. The scattered obstacles leave few enough routes to list them all.
BENCHMARK(BM_RouteEnumerated)->Apply([](auto* b) { RouteSizes(b, 11); }) -> Unit(benchmark::kMicrosecond);

// A full drag along row 6 square by square, crossing three drawn flows, and the lift that cuts
// them. The counter gives the time per touch call (down, 13 moves, up).
void BM_DragAcrossCuttingThree(benchmark::State& state) {
    MyGame game(false);
    const std::string level = "14;84,97;3,185;7,189;11,193";
    if (!game.LoadGame(level)) {
        state.SkipWithError(game.lastError().c_str());
        return;
    }
    for (const int column : {3, 7, 11}) {
        game.TouchDown(column);
        game.TouchMove(Square(column, kSize - 1));
        game.TouchUp();
    }
    const std::vector<int> crossed[] = {game.paths[1]->squares, game.paths[2]->squares,
                                        game.paths[3]->squares};
    for (auto _ : state) {
        game.TouchDown(Square(0, 6));
        for (int x = 1; x < kSize; ++x)
            game.TouchMove(Square(x, 6));
        game.TouchUp();
        state.PauseTiming();
        for (int f = 0; f < 3; ++f)
            game.paths[static_cast<std::size_t>(f + 1)]->squares = crossed[f];
        game.lastMovedPath = nullptr;
        if (game.history.size() > 1000)
            game.AddOldPathsList(true);
        state.ResumeTiming();
    }
    state.counters["per_step"] =
        benchmark::Counter(static_cast<double>(kSize + 1),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_DragAcrossCuttingThree)->Unit(benchmark::kMicrosecond);

// 14 flows, one per row: every square of the board in the level string.
std::string FullLevel() {
    std::string level = "14";
    for (int y = 0; y < kSize; ++y) {
        level += ";" + std::to_string(y % 16) + "`";
        for (int x = 0; x < kSize; ++x)
            level += (x > 0 ? "," : "") + std::to_string(Square(x, y));
    }
    return level;
}

void BM_LoadGame(benchmark::State& state) {
    const std::string level = FullLevel();
    for (auto _ : state) {
        MyGame game(state.range(0) != 0);
        benchmark::DoNotOptimize(game.LoadGame(level));
    }
}
BENCHMARK(BM_LoadGame)->ArgName("editor")->Arg(0)->Arg(1);

// One undo snapshot of a board whose 14 flows cover all 196 squares.
void BM_AddOldPathsList(benchmark::State& state) {
    MyGame game(true);
    game.LoadGame(FullLevel());
    for (auto _ : state) {
        game.AddOldPathsList(false);
        if (game.history.size() >= 4096) {
            state.PauseTiming();
            game.AddOldPathsList(true);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(BM_AddOldPathsList);

} // namespace

BENCHMARK_MAIN();
