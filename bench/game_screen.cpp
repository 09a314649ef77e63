// The game screen as a player sees it: one frame mid-drag on a half-solved 14 x 14 level at
// 1080 x 1920, as a multiple of one opaque full-screen picture drawn by the same renderer in the same
// run, the frame times while the next level pushes the old board out, the time to draw the board
// picture of a solved 14 x 14 level, and the frame times while the end-of-level panel comes in.
//   bench_game_screen --shots DIR   saves mid-game pictures of the screen at the supported sizes instead
#include "../tests/support/EngineHarness.h"
#include "../tests/support/NodeFinder.h"
#include "../tests/support/RenderHarness.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueStartup.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "game/GameGlobals.h"
#include "game/GameLayer.h"
#include "host/MemoryHost.h"
#include "widgets/WidgetGlobals.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// A window with a real renderer, the game started as the program starts it, and one level open.
class GameScreenRig {
public:
    // Several rigs can follow one another in one process, so the four groups of globals are reset
    // before the startup code fills them. The host must be set before Install and Init run, and
    // the preference that turns sound effects off is stored before them too.
    GameScreenRig(int width, int height, float deviceSize, const char* driver)
        : engine_(std::make_unique<testsupport::EngineHarness>(
              engine::Size(static_cast<float>(width), static_cast<float>(height)))),
          render_(std::make_unique<testsupport::RenderHarness>(width, height, driver)) {
        ResetFrameGlobals();
        ResetCatalogueGlobals();
        ResetWidgetGlobals();
        ResetGameGlobals();
        TarnoUtil::SetHost(&host_);
        host_.SetPrefBool("play_sfx", false);
        CatalogueStartup::Install();
        DeviceSize = deviceSize;
        TarnoUtil::Init();
    }

    // Runs before the members are destroyed, so the director is reset while the renderer, the
    // engine harness and the host still exist. The host pointer is cleared last because TarnoUtil
    // would otherwise keep the address of a member that is about to go.
    ~GameScreenRig() {
        layer = nullptr;
        engine::Director::reset();
        TarnoUtil::SetHost(nullptr);
    }

    bool ok() const { return render_->ok(); }
    const std::string& error() const { return render_->error(); }
    testsupport::RenderHarness& render() { return *render_; }

    // Opens a level by its one-based number; an unknown pack id makes at() throw. The 0.6 seconds
    // of engine time let the new scene run before anyone touches it. The returned reference is to
    // the same object as layer.
    GameLayer& Open(const std::string& packId, int levelNo) {
        engine::Ptr<engine::Scene> scene = GameLayer::sceneNormal(GroupLookup.at(packId), levelNo);
        engine_->runScene(scene);
        engine_->advance(0.6);
        layer = testsupport::NodeFinder::firstOf<GameLayer>(scene.get());
        return *layer;
    }

    // Turns a square's index into the point a finger would touch. A negative index becomes a huge
    // size_t, so at() throws for it as it does for one past the end.
    engine::Vec2 At(int square) const {
        return layer->board->squareDraws.at(static_cast<std::size_t>(square))->centre;
    }

    // Every other flow drawn along its solution, and the finger down halfway along the longest of the
    // rest. Returns the two squares the finger last moved between.
    std::pair<int, int> HalfSolvedMidDrag() {
        // Flows 0, 2, 4 and so on are drawn whole, and the longest of flows 1, 3, 5 and so on is
        // kept for the drag. The comparison is strict, so the first of equally long flows wins.
        const auto& paths = layer->game->paths;
        MyPath* longest = nullptr;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            const std::vector<int>& solution = paths[i]->solution;
            if (i % 2 == 0) {
                engine_->touchDown(At(solution.front()));
                for (int square : solution)
                    engine_->touchMove(At(square));
                engine_->touchUp(At(solution.back()));
            } else if (!longest || solution.size() > longest->solution.size()) {
                longest = paths[i].get();
            }
        }
        const std::vector<int>& solution = longest->solution;
        // For a solution of 9 squares half is 4: the finger goes down on solution[0], moves over
        // solution[1] to solution[4], and the result is the pair solution[3], solution[4]. There
        // is no touchUp, so the finger stays down on the second square of the pair and DragTo can
        // carry on from there.
        const std::size_t half = solution.size() / 2;
        engine_->touchDown(At(solution.front()));
        for (std::size_t i = 1; i <= half; ++i)
            engine_->touchMove(At(solution[i]));
        engine_->frame();
        return {solution[half - 1], solution[half]};
    }

    // Draws the flows one after another with real touches, so the game goes through its own
    // handling of a win. The second of engine time afterwards runs what the last touch set going
    // before the caller starts measuring.
    void SolveAll() {
        for (const auto& flow : layer->game->paths) {
            engine_->touchDown(At(flow->solution.front()));
            for (int square : flow->solution)
                engine_->touchMove(At(square));
            engine_->touchUp(At(flow->solution.back()));
        }
        engine_->advance(1.0);
    }

    // Continues a touch that is already down, so HalfSolvedMidDrag has to come first.
    void DragTo(int square) { engine_->touchMove(At(square)); }
    void Tick() { engine::Director::instance().tick(testsupport::EngineHarness::kFrame); }
    // Called before the clock is read, so that drawing still waiting in the renderer counts
    // towards the measured time.
    void Finish() { render_->renderer().finish(); }

    // Not owned: null until Open sets it, and replaced by the next Open.
    GameLayer* layer = nullptr;

private:
    // Members are destroyed in reverse order: the renderer first, then the engine harness, and the
    // host last.
    host::MemoryHost host_;
    std::unique_ptr<testsupport::EngineHarness> engine_;
    std::unique_ptr<testsupport::RenderHarness> render_;
};

// Reads the pack through GroupLookup, so a rig must have been built first. rfind with position 0
// tests whether the line starts with "14;". The number counts lines from one, so a match at index
// 60 gives level 61. Without a match the result is empty and levelNo is 0.
std::string First14x14Level(int& levelNo) {
    std::vector<std::string> lines = TarnoUtil::split(GroupLookup.at("pack_p5")->ReadLevels(), "\n");
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind("14;", 0) == 0) {
            levelNo = static_cast<int>(i) + 1;
            return lines[i];
        }
    }
    levelNo = 0;
    return {};
}

// Seconds per frame of one opaque picture stretched over the whole window.
double FullScreenCopySeconds(testsupport::RenderHarness& render) {
    // A picture that cannot be loaded gives 0, which MidDragFrame takes as having no measure to
    // compare with.
    engine::Ptr<engine::Sprite> picture = engine::Sprite::create("gfx_hd/background.jpg");
    if (!picture)
        return 0;
    const engine::Size window = engine::Director::instance().getWinSize();
    // Width and height are scaled separately, so the picture covers the window whatever its
    // proportions.
    picture->setScale(window.width / picture->getContentSize().width,
                      window.height / picture->getContentSize().height);
    picture->setPosition(window.width / 2, window.height / 2);
    // One drawing before the clock starts keeps the work of first use out of the average.
    render.draw(picture);
    constexpr int kFrames = 60;
    auto& r = render.renderer();
    const auto start = Clock::now();
    for (int i = 0; i < kFrames; ++i) {
        // The sprite is visited directly, without a scene, so the frame holds this one picture.
        // finish() is inside the loop as it is in the game's timed frames, which keeps the two
        // times comparable.
        r.beginFrame();
        picture->visit(r, engine::AffineTransform::identity());
        r.endFrame();
        r.finish();
    }
    return std::chrono::duration<double>(Clock::now() - start).count() / kFrames;
}

// Milliseconds at a quantile of the frame times (sorts them).
double Quantile(std::vector<double>& times, double q) {
    // Takes seconds and needs at least one of them. The index is rounded down: with 10 times and q
    // = 0.99 it is 8.91, so times[8] is taken and not the largest. Callers rely on the sorting, as
    // they read the maximum from times.back() afterwards.
    std::sort(times.begin(), times.end());
    return times[static_cast<std::size_t>(q * static_cast<double>(times.size() - 1))] * 1e3;
}

void MidDragFrame(benchmark::State& state, const char* driver) {
    GameScreenRig rig(1080, 1920, 5.5f, driver);
    if (!rig.ok()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    int levelNo = 0;
    if (First14x14Level(levelNo).empty()) {
        state.SkipWithError("pack_p5 has no 14 x 14 level");
        return;
    }
    // Measured on the rig's own renderer before the level opens, so the ratio compares two times
    // from the same window and driver.
    const double copy = FullScreenCopySeconds(rig.render());
    rig.Open("pack_p5", levelNo);
    // The finger rests on b. The first iteration therefore goes back to a, the next forward to b,
    // and no iteration repeats the square the finger is already on.
    auto [a, b] = rig.HalfSolvedMidDrag();
    bool forth = true;
    const auto start = Clock::now();
    for (auto _ : state) {
        // Each frame the finger moves one square, as a drag does, then the screen is drawn.
        rig.DragTo(forth ? a : b);
        forth = !forth;
        rig.Tick();
        rig.Finish();
    }
    // The divisor is at least 1, so a run without iterations does not divide by zero.
    const double frame = std::chrono::duration<double>(Clock::now() - start).count() /
                         static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.counters["frame_ms"] = frame * 1e3;
    state.counters["copy_ms"] = copy * 1e3;
    // A frame of 6 ms against a copy of 2 ms gives 3. A copy time of 0 gives 0 instead of a
    // division by zero.
    state.counters["x_full_copy"] = copy > 0 ? frame / copy : 0;
}

void LevelChangeFrames(benchmark::State& state, const char* driver) {
    GameScreenRig rig(1080, 1920, 5.5f, driver);
    if (!rig.ok()) {
        state.SkipWithError(rig.error().c_str());
        return;
    }
    // Set once the rig has reset and filled the catalogue, and before Open builds the layer from
    // this group.
    GroupLookup.at("pack_p5")->progressive = false;
    GameLayer& game = rig.Open("pack_p5", 60);
    std::vector<double> times;
    bool forward = true;
    // The cast drops the fraction and the 1 makes up for it: a slide lasting 10.4 frames is
    // followed for 11, so its end is included.
    const int frames =
        static_cast<int>(GameLayer::ChangeLevelSeconds / testsupport::EngineHarness::kFrame) + 1;
    for (auto _ : state) {
        // Between levels 60 (13 x 13) and 61 (14 x 14): each change lays a board out and slides two.
        game.ChangeLevel(forward);
        forward = !forward;
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            rig.Tick();
            rig.Finish();
            times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        }
    }
    state.counters["p50_ms"] = Quantile(times, 0.5);
    state.counters["p99_ms"] = Quantile(times, 0.99);
    // Must come after the Quantile calls, which leave the slowest frame at the end.
    state.counters["max_ms"] = times.back() * 1e3;
}

void BoardPicture(benchmark::State& state, const char* driver) {
    GameScreenRig rig(1080, 1920, 5.5f, driver);
    int levelNo = 0;
    // The rig is tested first, so the level is not looked up when the window failed. The message
    // is chosen by the same test.
    if (!rig.ok() || First14x14Level(levelNo).empty()) {
        state.SkipWithError(rig.ok() ? "pack_p5 has no 14 x 14 level" : rig.error().c_str());
        return;
    }
    GroupLookup.at("pack_p5")->progressive = false;
    GameLayer& game = rig.Open("pack_p5", levelNo);
    rig.SolveAll();
    // The first picture of a run also uploads the board's images to the renderer.
    const auto cold = Clock::now();
    game.GetScreenshot(true);
    rig.Finish();
    state.counters["first_ms"] = std::chrono::duration<double>(Clock::now() - cold).count() * 1e3;
    for (auto _ : state) {
        // The picture is released at the end of the iteration, so the loop does not pile up
        // textures.
        engine::Ptr<engine::RenderTexture> picture = game.GetScreenshot(true);
        rig.Finish();
        benchmark::DoNotOptimize(picture.get());
    }
}

// From the win to the panel at rest: the first frame carries the picture and the panel's making.
void EndPanelEntranceFrames(benchmark::State& state, const char* driver) {
    GameScreenRig rig(1080, 1920, 5.5f, driver);
    int levelNo = 0;
    if (!rig.ok() || First14x14Level(levelNo).empty()) {
        state.SkipWithError(rig.ok() ? "pack_p5 has no 14 x 14 level" : rig.error().c_str());
        return;
    }
    GroupLookup.at("pack_p5")->progressive = false;
    GameLayer& game = rig.Open("pack_p5", levelNo);
    rig.SolveAll();
    // Fixed figures, so the panel shows the same text in each iteration.
    const std::string stats = ",Moves,Time|Game,16,41.0s|Best,18,52.3s";
    // Covers 1.4 seconds of engine time, rounded down to whole frames.
    const int frames = static_cast<int>(1.4 / testsupport::EngineHarness::kFrame);
    std::vector<double> times;
    double first = 0;
    for (auto _ : state) {
        for (int i = 0; i < frames; ++i) {
            const auto start = Clock::now();
            // Show and the screenshot fall within the first frame's clock, since a player would
            // wait for them in that frame. Later iterations show the same panel again on the same
            // solved level.
            if (i == 0)
                game.endLevelLayer->Show(game.GetScreenshot(true), true, stats, true, true, true);
            rig.Tick();
            rig.Finish();
            const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
            times.push_back(seconds);
            // Keeps the slowest of the winning frames, one from each iteration. These times also
            // go into the list, so max_ms is never below win_frame_max_ms.
            if (i == 0)
                first = std::max(first, seconds);
        }
    }
    // The frame of the win itself: the picture, the panel's making, its first drawing.
    state.counters["win_frame_max_ms"] = first * 1e3;
    state.counters["p50_ms"] = Quantile(times, 0.5);
    state.counters["p99_ms"] = Quantile(times, 0.99);
    state.counters["max_ms"] = times.back() * 1e3;
}

// The benchmark macro registers a function that takes just the state, so small functions like this
// one fix the driver and put it in the reported name.
void BM_BoardPictureSoftware(benchmark::State& state) {
    BoardPicture(state, "software");
}
void BM_BoardPictureOpenGLES2(benchmark::State& state) {
    BoardPicture(state, "opengles2");
}
void BM_EndPanelEntranceFramesSoftware(benchmark::State& state) {
    EndPanelEntranceFrames(state, "software");
}
void BM_EndPanelEntranceFramesOpenGLES2(benchmark::State& state) {
    EndPanelEntranceFrames(state, "opengles2");
}

void BM_MidDragFrameSoftware(benchmark::State& state) {
    MidDragFrame(state, "software");
}
void BM_MidDragFrameOpenGLES2(benchmark::State& state) {
    MidDragFrame(state, "opengles2");
}
void BM_LevelChangeFramesSoftware(benchmark::State& state) {
    LevelChangeFrames(state, "software");
}
void BM_LevelChangeFramesOpenGLES2(benchmark::State& state) {
    LevelChangeFrames(state, "opengles2");
}

// Mid-game pictures at the sizes the game supports, on both renderers, for a person to look at.
int SaveShots(const std::string& folder) {
    struct Screen {
        int width, height;
        float inches;
    };
    const Screen screens[] = {{720, 1280, 4.7f}, {1080, 1920, 5.5f}, {1280, 720, 4.7f}, {800, 1280, 7.0f}};
    int failures = 0;
    for (const char* driver : {"software", "opengles2"}) {
        for (const Screen& screen : screens) {
            for (const auto& [pack, level] : {std::pair{"pack_a", 1}, std::pair{"pack_p5", 61}}) {
                // A new rig for each picture, because window size, screen inches and driver are
                // fixed when it is built.
                GameScreenRig rig(screen.width, screen.height, screen.inches, driver);
                if (!rig.ok()) {
                    std::fprintf(stderr, "%s: %s\n", driver, rig.error().c_str());
                    ++failures;
                    continue;
                }
                GroupLookup.at(pack)->progressive = false;
                rig.Open(pack, level);
                rig.HalfSolvedMidDrag();
                rig.render().drawScene();
                // For example pack_a_720x1280_software.png. The level number is left out, which
                // stays unambiguous because each pack occurs with one level.
                const std::string name = folder + "/" + pack + "_" + std::to_string(screen.width) + "x" +
                                         std::to_string(screen.height) + "_" + driver + ".png";
                if (!rig.render().save(name)) {
                    std::fprintf(stderr, "cannot write %s\n", name.c_str());
                    ++failures;
                }
            }
        }
    }
    // This becomes the exit code of the program, so a script can tell when a picture is missing.
    return failures == 0 ? 0 : 1;
}

} // namespace

// Wall-clock time is used because a driver may draw on threads whose work the main thread's CPU
// time leaves out.
BENCHMARK(BM_MidDragFrameSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_MidDragFrameOpenGLES2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelChangeFramesSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_LevelChangeFramesOpenGLES2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardPictureSoftware)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BoardPictureOpenGLES2)->Unit(benchmark::kMillisecond)->UseRealTime();
// The count is fixed because one iteration already runs through 1.4 seconds' worth of frames; four
// of them give four winning frames to take the maximum from.
BENCHMARK(BM_EndPanelEntranceFramesSoftware)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);
BENCHMARK(BM_EndPanelEntranceFramesOpenGLES2)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(4);

int main(int argc, char** argv) {
    // Has to come before the first rig, in both modes, as a rig opens its window when it is built.
    testsupport::RenderHarness::useHeadlessDrivers();
    // Handled before the benchmark library sees the arguments. With anything other than exactly
    // this option and a folder, the arguments go on to the library.
    if (argc == 3 && std::strcmp(argv[1], "--shots") == 0)
        return SaveShots(argv[2]);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
