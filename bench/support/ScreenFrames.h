#pragma once

// Times the frames of a real screen against the cheapest frame there is on the same renderer, in the
// same run: clear, one opaque full-screen texture copy, present. The ratio says how many screen copies
// a frame costs, which stays comparable between machines, loads and renderers where milliseconds do
// not. Every screen's bench reports through here (ratio_to_copy, the blended overdraw in screens, and
// the pixels textures hold in memory besides their uploads, and the process's memory: rss_mb once the
// frames are measured and peak_rss_mb its highest up to then, which is the screen's own peak when the
// benchmark runs alone; rss_mb split into rss_anon_mb and rss_file_mb). Google Benchmark makes the
// screen more than once in a process (a first run to size the next), and what a run leaves behind (the
// allocator's and the driver's free memory) lifts the next run's figures: the memory counters are those
// of the screen's first showing, as a player's first visit sees it, and peak_rss_all_runs_mb the
// process's peak over every run. The software renderer paints a frame only where it changed:
// frame_ms is such frames, as the screen shows them at rest or in play, repainted_share the part of
// the window they painted, and whole_frame_ms / whole_ratio_to_copy frames painted whole, as after a
// screen change or in a transition.
#include "../../tests/support/RenderHarness.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Texture.h"

#include <SDL.h>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace benchsupport {

constexpr int kScreenWidth = 1080, kScreenHeight = 1920;

class ScreenFrames {
public:
    // Makes the screen once the window, the renderer and the director are ready, and returns its scene
    // (already running); null when it cannot be made.
    using Build = std::function<engine::Ptr<engine::Scene>()>;

    // One benchmark: every iteration is one director tick of 1/60 s that draws, presents and waits for
    // the pixels. VELOOP_BENCH_PNG=prefix saves the first frame as prefix_<name>_<driver>.png (the
    // memory figures then include reading it back).
    static void run(benchmark::State& state, const char* name, const char* driver, const Build& build) {
        engine::Director::reset();
        engine::FileUtils::instance().setAssetRoot(VELOOP_ASSETS_DIR);
        srand48(25); // the background's planets, the same whatever ran before
        {
            testsupport::RenderHarness harness(kScreenWidth, kScreenHeight, driver);
            // Before the screen, so that the copy's picture is gone again and not counted in its memory.
            const double copy = harness.ok() ? copySeconds(harness.renderer().sdlRenderer()) : 0;
            // Every frame presented as the program presents it, also while the screen is being made.
            if (harness.ok())
                harness.renderer().setPresentEnabled(true);
            engine::Ptr<engine::Scene> scene = harness.ok() ? build() : nullptr;
            if (!scene) {
                state.SkipWithError(harness.ok() ? "the screen could not be made (are the assets built?)"
                                                 : harness.error().c_str());
            } else {
                measure(state, harness, std::string(name) + "_" + driver, copy);
            }
            scene = nullptr;
            engine::Director::reset();
        }
    }

    // Seconds of one clear + opaque full-screen copy + present, the median of a few dozen.
    static double copySeconds(SDL_Renderer* renderer) {
        SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 kScreenWidth, kScreenHeight);
        if (!picture)
            return 0;
        std::vector<unsigned char> pixels(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = i % 4 == 3 ? 255 : static_cast<unsigned char>(i * 7 / 5);
        SDL_UpdateTexture(picture, nullptr, pixels.data(), kScreenWidth * 4);
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
        auto once = [&] {
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, picture, nullptr, nullptr);
            SDL_RenderPresent(renderer);
            waitForPixels(renderer);
        };
        once(); // the upload
        std::vector<double> times;
        for (int i = 0; i < 41; ++i) {
            const auto start = std::chrono::steady_clock::now();
            once();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        SDL_DestroyTexture(picture);
        letGoOfTheCopy(renderer);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    // A field of /proc/self/status in megabytes ("VmRSS", "VmHWM", "RssAnon"); 0 where there is none.
    static double statusMegabytes(const std::string& field) {
        std::ifstream status("/proc/self/status");
        std::string key;
        double kilobytes = 0;
        while (status >> key) {
            if (key == field + ":" && status >> kilobytes)
                return kilobytes * 1024 / 1e6;
            status.ignore(1 << 12, '\n');
        }
        return 0;
    }

private:
    // A GL driver holds on to the last picture it drew from until it draws from another: one frame of
    // a one-pixel picture lets the copy's picture go before the screen is made.
    static void letGoOfTheCopy(SDL_Renderer* renderer) {
        SDL_Texture* pixel =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, 1, 1);
        if (!pixel)
            return;
        const Uint32 black = 0xff000000;
        SDL_UpdateTexture(pixel, nullptr, &black, 4);
        SDL_RenderClear(renderer);
        SDL_RenderCopy(renderer, pixel, nullptr, nullptr);
        SDL_RenderPresent(renderer);
        waitForPixels(renderer);
        SDL_DestroyTexture(pixel);
    }

    static void waitForPixels(SDL_Renderer* renderer) {
        SDL_RenderFlush(renderer);
        Uint32 pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    }

    // The median of frames painted whole (a GPU renderer paints every frame whole).
    static double wholeFrameSeconds(engine::sdl::SdlRenderer& renderer) {
        renderer.setRepaintWhole(true);
        std::vector<double> times;
        for (int i = 0; i < 31; ++i) {
            const auto start = std::chrono::steady_clock::now();
            engine::Director::instance().tick(1.0f / 60);
            renderer.finish();
            times.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        renderer.setRepaintWhole(false);
        std::nth_element(times.begin(), times.begin() + times.size() / 2, times.end());
        return times[times.size() / 2];
    }

    static void measure(benchmark::State& state, testsupport::RenderHarness& harness, const std::string& name,
                        double copy) {
        engine::sdl::SdlRenderer& renderer = harness.renderer();
        engine::Director& director = engine::Director::instance();
        // The first frames upload every texture and let the screen settle; the figure is about the rest.
        for (int i = 0; i < 3; ++i) {
            director.tick(1.0f / 60);
            renderer.finish();
        }
        // A frame that counts the blended pixels, painted whole. Reading it back takes two window-sized
        // pictures of the bench's own, which would be counted as the screen's peak: only for the
        // picture asked for.
        renderer.setRepaintWhole(true);
        if (const char* prefix = std::getenv("VELOOP_BENCH_PNG")) {
            renderer.setPresentEnabled(false); // leaves the picture to be read
            harness.drawScene();
            harness.save(std::string(prefix) + "_" + name + ".png");
            harness.forgetFrame();
            renderer.setPresentEnabled(true);
        } else {
            director.drawScene();
            // Finished as every other frame is: left queued, a GL driver would hold its drawing beside
            // the next frame's, which the program never makes it do.
            renderer.finish();
        }
        const double screenPixels = static_cast<double>(kScreenWidth) * kScreenHeight;
        const double overdraw = renderer.blendedPixels() / screenPixels;
        renderer.setRepaintWhole(false);
        double frameSeconds = 0, share = 0;
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            director.tick(1.0f / 60);
            renderer.finish();
            frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            share += renderer.repaintedShare();
        }
        const double iterations =
            static_cast<double>(std::max<benchmark::IterationCount>(1, state.iterations()));
        const double frame = frameSeconds / iterations;
        const double whole = wholeFrameSeconds(renderer);
        renderer.setPresentEnabled(false);
        state.counters["frame_ms"] = frame * 1e3;
        state.counters["copy_ms"] = copy * 1e3;
        state.counters["ratio_to_copy"] = copy > 0 ? frame / copy : 0;
        state.counters["repainted_share"] = share / iterations;
        state.counters["whole_frame_ms"] = whole * 1e3;
        state.counters["whole_ratio_to_copy"] = copy > 0 ? whole / copy : 0;
        state.counters["blended_screens"] = overdraw;
        const Memory& first = firstShowings().emplace(name, Memory::now()).first->second;
        state.counters["texture_cpu_mb"] = first.textureCpu;
        state.counters["rss_mb"] = first.rss;
        state.counters["peak_rss_mb"] = first.peak;
        state.counters["rss_anon_mb"] = first.anon;
        state.counters["rss_file_mb"] = first.file;
        state.counters["peak_rss_all_runs_mb"] = statusMegabytes("VmHWM");
    }

    struct Memory {
        double textureCpu, rss, peak;
        // Of rss: the process's own memory (heap, stacks, anonymous maps of the driver) and the pages of
        // files mapped into it (code of the program and its libraries, shared with every process that
        // maps them).
        double anon, file;
        static Memory now() {
            return Memory{static_cast<double>(engine::Texture::bytesHeld()) / 1e6, statusMegabytes("VmRSS"),
                          statusMegabytes("VmHWM"), statusMegabytes("RssAnon"), statusMegabytes("RssFile")};
        }
    };
    // By benchmark name.
    static std::map<std::string, Memory>& firstShowings() {
        static std::map<std::string, Memory> memory;
        return memory;
    }
};

// The main of a bench that draws: the headless drivers, then the benchmarks.
inline int runHeadless(int argc, char** argv) {
    testsupport::RenderHarness::useHeadlessDrivers();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

} // namespace benchsupport
