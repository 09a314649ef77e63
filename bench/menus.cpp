// The menus on the OpenGL ES 2 renderer (where EGL offers it, else the software one; VELOOP_BENCH_RENDERER
// chooses another) at 1080 x 1920:
// the longest frame during each screen change of a walk through every menu screen, and the process's
// resident memory after one walk and after a second one (growth would mean screens left behind).
#include "../tests/support/EngineHarness.h"
#include "../tests/support/RenderHarness.h"
#include "support/ScreenFrames.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueStartup.h"
#include "engine/Director.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "host/MemoryHost.h"
#include "menus/LandingLayer.h"
#include "menus/MenuScreens.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SplashLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

constexpr int kWidth = 1080, kHeight = 1920;

double megabytes(const char* statusField) {
    return benchsupport::ScreenFrames::statusMegabytes(statusField);
}

template <class T> T* screen() {
    engine::Scene* scene = engine::Director::instance().getRunningScene();
    return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren()[0].get()) : nullptr;
}

MyButton* landingButton(MyButton* (LandingLayer::*get)() const) {
    LandingLayer* landing = screen<LandingLayer>();
    return landing ? (landing->*get)() : nullptr;
}

MyButton* face(const char* id) {
    SelectGroupLayer* layer = screen<SelectGroupLayer>();
    return layer ? layer->faceOf(id) : nullptr;
}

engine::Vec2 centreOf(const engine::Node* node) {
    engine::Rect box = node->boundingBox();
    return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
}

class Walk {
public:
    Walk(testsupport::EngineHarness& harness, engine::sdl::SdlRenderer& renderer)
        : harness_(harness), renderer_(renderer) {}

    // Runs one screen change and 2 s after it, returning the longest frame in milliseconds.
    double change(const std::function<void()>& action) {
        action();
        double longest = 0;
        for (int i = 0; i < 120; ++i) {
            auto start = std::chrono::steady_clock::now();
            harness_.frame();
            renderer_.finish(); // as the program waits for every frame: a GL driver would queue them
            longest = std::max(
                longest,
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        return longest;
    }
    void tap(const engine::Node* node) {
        if (!node) {
            lost_ = true;
            return;
        }
        harness_.tap(centreOf(node));
    }
    // A button of the walk was not where it should be: the figures would not be of the whole walk.
    bool lost() const { return lost_; }

    // Every menu screen once, and back to the main menu; the longest frame of all changes.
    double round() {
        double longest = 0;
        auto step = [&](const std::function<void()>& action) {
            double frame = change(action);
            if (std::getenv("VELOOP_BENCH_STEPS")) {
                std::fprintf(stderr, "step longest frame %.1f ms, resident %.0f MB (anon %.0f, file %.0f)\n", frame,
                             megabytes("VmRSS"), megabytes("RssAnon"), megabytes("RssFile"));
            }
            longest = std::max(longest, frame);
        };
        step([&] { tap(landingButton(&LandingLayer::getSettingsButton)); });
        step([&] { harness_.pressBack(); });
        step([&] { tap(landingButton(&LandingLayer::getCreditsButton)); });
        step([&] { harness_.pressBack(); });
        step([&] { tap(landingButton(&LandingLayer::getPlayButton)); });
        step([&] { tap(face("Achievements")); });
        step([&] { harness_.pressBack(); });
        step([&] { tap(face("Play")); });
        step([&] { tap(face("pack_p1")); });
        step([&] { harness_.pressBack(); });
        step([&] { harness_.pressBack(); });
        step([&] { harness_.pressBack(); });
        return longest;
    }

private:
    testsupport::EngineHarness& harness_;
    engine::sdl::SdlRenderer& renderer_;
    bool lost_ = false;
};

void walkMenus(benchmark::State& state) {
    testsupport::RenderHarness::useHeadlessDrivers();
    host::MemoryHost host;
    for (auto _ : state) {
        ResetFrameGlobals();
        ResetCatalogueGlobals();
        FrameHooks::Clear();
        TarnoUtil::SetHost(&host);
        CatalogueStartup::Install();
        MenuScreens::Register();
        testsupport::EngineHarness harness(engine::Size(kWidth, kHeight));
        const char* driver = std::getenv("VELOOP_BENCH_RENDERER");
        testsupport::RenderHarness render(kWidth, kHeight, driver ? driver : "opengles2");
        // A frame is only finished once presented: without it a GL driver queues the work (and its
        // memory) and the frame times say nothing.
        if (render.ok()) {
            render.renderer().setPresentEnabled(true);
        }
        std::unique_ptr<testsupport::RenderHarness> software;
        if (!render.ok()) {
            software = std::make_unique<testsupport::RenderHarness>(kWidth, kHeight, "software");
        }
        DeviceSize = 6.0f;
        Walk walk(harness, render.ok() ? render.renderer() : software->renderer());
        double splash = walk.change([&] { harness.runScene(SplashLayer::scene()); });
        double intoMenu = walk.change([] {});
        double first = walk.round();
        double afterFirst = megabytes("VmRSS");
        double second = walk.round();
        double afterSecond = megabytes("VmRSS");
        if (walk.lost() || !screen<LandingLayer>()) {
            state.SkipWithError("the walk lost its way: a screen or button was not where expected");
        }
        state.counters["longest_frame_ms"] = std::max({splash, intoMenu, first, second});
        state.counters["rss_after_round1_mb"] = afterFirst;
        state.counters["rss_after_round2_mb"] = afterSecond;
        state.counters["peak_rss_mb"] = megabytes("VmHWM");
        state.counters["rss_anon_mb"] = megabytes("RssAnon");
        state.counters["rss_file_mb"] = megabytes("RssFile");
        state.SetLabel(render.ok() ? render.rendererName() : "software");
        TarnoUtil::SetHost(nullptr);
    }
}

BENCHMARK(walkMenus)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
