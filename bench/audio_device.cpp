// Opening and closing the audio device on the dummy driver, as every headless run and test does at
// exit: the close is the part that waits for the device's thread.
#include "engine/sdl/MixerDevice.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

void BM_OpenAndCloseDummyDevice(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    double closeSeconds = 0;
    for (auto _ : state) {
        std::string error;
        std::unique_ptr<engine::sdl::MixerDevice> device = engine::sdl::MixerDevice::open(&error);
        if (!device) {
            state.SkipWithError(error.c_str());
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        device.reset();
        closeSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["close_ms"] = closeSeconds * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpenAndCloseDummyDevice)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

BENCHMARK_MAIN();
