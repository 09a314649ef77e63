// What the time trial spends on each new board: gathering the candidates of the size from every
// shipped pack (the level files are read again each time, as at every solved board) and drawing one.
#include "catalogue/CatalogueReader.h"
#include "engine/FileUtils.h"
#include "frame/TarnoUtil.h"
#include "game/TimeTrialCandidates.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

std::vector<std::unique_ptr<MyLevelGroup>> ShippedCatalogue() {
    engine::FileUtils::instance().setAssetRoot(VELOOP_ASSETS_DIR);
    return CatalogueReader::ReadGroups(TarnoUtil::ReadFile("levels/level_groups.txt"));
}

void BM_NextBoard(benchmark::State& state) {
    const std::vector<std::unique_ptr<MyLevelGroup>> groups = ShippedCatalogue();
    const int size = static_cast<int>(state.range(0));
    std::size_t candidates = 0;
    for (auto _ : state) {
        std::vector<std::string> found = TimeTrialCandidates::Collect(groups, size);
        candidates = found.size();
        benchmark::DoNotOptimize(TimeTrialCandidates::PickRandom(found));
    }
    state.counters["candidates"] = static_cast<double>(candidates);
}
BENCHMARK(BM_NextBoard)->DenseRange(5, 9)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
