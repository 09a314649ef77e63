// One frame of a busy screen: 1,000 sprites from 4 batches plus 20 labels at 1080 × 1920, drawn by the
// software renderer and, where EGL offers it, the OpenGL ES 2 renderer.
#include "support/ScreenFrames.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/TtfLabel.h"

#include <benchmark/benchmark.h>
#include <cstdlib>
#include <memory>
#include <string>

namespace {

constexpr int kWidth = 1080, kHeight = 1920;
const char* const kImages[4] = {"gfx_hd/end_01.png", "gfx_hd/line_whole.png", "gfx_hd/line_corner.png",
                                "gfx_hd/grid_square.png"};

// Builds the node tree without a scene or the director and returns null as soon as one batch
// cannot be made, so a partly built screen is never timed. Children go in as backdrop, batches,
// then labels.
engine::Ptr<engine::Node> busyScreen() {
    auto root = engine::Node::create();
    root->addChild(
        engine::LayerColor::create(engine::Color4B(20, 24, 38, 255), engine::Size(kWidth, kHeight)));
    for (int b = 0; b < 4; ++b) {
        auto batch = engine::SpriteBatch::create(kImages[b]);
        if (!batch)
            return nullptr;
        batch->setAssetScale(0.35f);
        for (int i = 0; i < 250; ++i) {
            auto s = batch->createSprite();
            // Runs from 0 to 999 across the four batches, so position, turn and tint are the same
            // in every run. For n = 999, x is 40 + 36963 % 1000 = 1003, y is 40 + 52947 % 1840 =
            // 1467 and the turn is 270 degrees.
            int n = b * 250 + i;
            s->setPosition(static_cast<float>(40 + (n * 37) % (kWidth - 80)),
                           static_cast<float>(40 + (n * 53) % (kHeight - 80)));
            s->setRotation(static_cast<float>(90 * (n % 4)));
            // The casts wrap modulo 256: n = 40 gives red 280 - 256 = 24, and n = 300 gives green
            // -45 + 256 = 211.
            s->setColor(engine::Color3B(static_cast<uint8_t>(n * 7), static_cast<uint8_t>(255 - n), 200));
            s->setOpacity(200);
            batch->addChild(s);
        }
        root->addChild(batch);
    }
    for (int i = 0; i < 20; ++i) {
        auto label =
            engine::TtfLabel::create("Label " + std::to_string(i) + ": 12 SOLVED", "fonts/amaranth.ttf", 48);
        // The last label, i = 19, sits at y = 1715, still inside the 1920 high window.
        label->setPosition(kWidth / 2.0f, 100.0f + 85.0f * i);
        root->addChild(label);
    }
    return root;
}

void drawFrames(benchmark::State& state, const char* driver) {
    engine::Director::reset();
    engine::FileUtils::instance().setAssetRoot(VELOOP_ASSETS_DIR);
    testsupport::RenderHarness harness(kWidth, kHeight, driver);
    // Null when either the renderer or the screen fails; the check below tells the two apart by
    // asking the harness again.
    engine::Ptr<engine::Node> screen = harness.ok() ? busyScreen() : nullptr;
    if (!screen) {
        state.SkipWithError(harness.ok() ? "the assets are missing: build the veloop_assets target"
                                         : harness.error().c_str());
        return;
    }
    auto& r = harness.renderer();
    // The first frame uploads every texture; the figure is about the frames after it.
    harness.draw(screen);
    if (const char* out = std::getenv("VELOOP_BENCH_PNG"))
        harness.save(std::string(out) + "_" + driver + ".png");
    for (auto _ : state) {
        r.beginFrame();
        // Visits the tree directly rather than through a director tick, so the loop times drawing
        // alone.
        screen->visit(r, engine::AffineTransform::identity());
        r.endFrame();
        // Waits inside the timed loop, otherwise work still queued in a GL driver would be missing
        // from the figure.
        r.finish();
    }
    // The rate divides by elapsed seconds and the inversion flips it: 500 frames in 2 s give
    // 0.0005 / 2 = 0.00025, inverted to 4000 microseconds a frame.
    state.counters["us_per_frame"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 1e-6,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    screen = nullptr;
    engine::Director::reset();
}

void BM_FrameSoftware(benchmark::State& state) {
    drawFrames(state, "software");
}
void BM_FrameOpenGLES2(benchmark::State& state) {
    drawFrames(state, "opengles2");
}

} // namespace

// Real time also covers waits during which this thread uses no CPU, and the counter's rate is
// taken from the same clock.
BENCHMARK(BM_FrameSoftware)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_FrameOpenGLES2)->Unit(benchmark::kMicrosecond)->UseRealTime();

int main(int argc, char** argv) {
    return benchsupport::runHeadless(argc, argv);
}
