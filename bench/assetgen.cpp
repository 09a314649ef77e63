// Time of the asset generator's parts: all images (by thread count), one bitmap font, the music.
#include "BitmapFontBuilder.h"
#include "FontLibrary.h"
#include "ImageCatalogue.h"
#include "ImageRenderer.h"
#include "SoundSynth.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

// Can be called again by another benchmark, since create_directories accepts folders that already
// exist. One call makes the parent and its fonts folder together, and a failure throws.
std::string scratchFolder() {
    auto dir = std::filesystem::temp_directory_path() / "veloop_bench_assetgen";
    std::filesystem::create_directories(dir / "fonts");
    return dir.string();
}

// The catalogue and the renderer are made before the loop, so the time covers renderAll alone. The
// benchmark argument is passed on as its thread count.
void BM_RenderAllImages(benchmark::State& state) {
    const auto images = assetgen::ImageCatalogue::all();
    assetgen::ImageRenderer renderer(scratchFolder());
    for (auto _ : state) {
        std::string errors;
        if (!renderer.renderAll(images, static_cast<unsigned>(state.range(0)), nullptr, &errors))
            state.SkipWithError(errors.c_str());
    }
    state.counters["images"] = static_cast<double>(images.size());
}
// Wall-clock time is needed here: the library's default CPU time counts the main thread, which
// would hide the work of the other threads.
BENCHMARK(BM_RenderAllImages)
    ->Arg(1)
    ->Arg(2)
    ->Arg(8)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2)
    ->UseRealTime();

void BM_BuildBitmapFont(benchmark::State& state) {
    assetgen::BitmapFontBuilder::Style style{assetgen::FontLibrary::roundedBold, 90,
                                             assetgen::BitmapFontBuilder::Effect::Shadow, 5};
    // This is the subfolder that scratchFolder has just created, so it exists before build gets
    // it.
    const std::string folder = scratchFolder() + "/fonts";
    for (auto _ : state) {
        std::string error;
        if (!assetgen::BitmapFontBuilder::build(style, folder, "bench_font", &error))
            state.SkipWithError(error.c_str());
    }
}
BENCHMARK(BM_BuildBitmapFont)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SynthesiseMusic(benchmark::State& state) {
    // DoNotOptimize keeps the compiler from dropping a result that nothing else uses.
    for (auto _ : state)
        benchmark::DoNotOptimize(assetgen::SoundSynth::music());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond)->Iterations(2);

} // namespace

BENCHMARK_MAIN();
