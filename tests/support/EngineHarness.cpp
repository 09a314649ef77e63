/*
 * Gives a test a fresh engine and stands in for what normally drives it: time, fingers and the
 * back key. Time goes through frame, which ticks the director and then calls the test's hook, and
 * touches go straight to the director's dispatcher without a tick. The director, the key-value
 * store and the log sink are shared by the whole process, so two harnesses must not be alive at
 * once.
 */
#include "EngineHarness.h"

#include "TestBackend.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/KeyValueStore.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

#include <cmath>

namespace testsupport {

// The window size is set after the reset so that it applies to the new director. The store is
// cleared so that values saved by an earlier test do not leak in.
EngineHarness::EngineHarness(engine::Size window) {
    installTestBackend();
    engine::Director::reset();
    engine::Director::instance().setWinSize(window);
    engine::KeyValueStore::instance().clear();
#ifdef VELOOP_ASSETS_DIR
    engine::FileUtils::instance().setAssetRoot(VELOOP_ASSETS_DIR);
#endif
    engine::FileUtils::instance().clearMissingLog();
    // The sink captures this object, so it must not outlive the harness.
    engine::setLogSink([this](const std::string& line) { log_.push_back(line); });
}

EngineHarness::~EngineHarness() {
    // The director goes first, while the sink still works, so lines logged during teardown reach a
    // live log_.
    engine::Director::reset();
    engine::setLogSink(nullptr);
}

void EngineHarness::setWindowSize(engine::Size window) {
    engine::Director::instance().setWinSize(window);
}

void EngineHarness::advance(double seconds, float dt) {
    // A step of zero would divide by zero below, and time cannot run backwards.
    if (dt <= 0 || seconds <= 0) {
        return;
    }
    // The small allowance keeps 0.5 s at 1/60 from counting 29 whole frames and a sliver.
    auto frames = static_cast<long long>(std::floor(seconds / dt + 1e-6));
    for (long long i = 0; i < frames; ++i) {
        frame(dt);
    }
    // For 0.1 s in steps of 0.03 there are 3 whole frames and a last one of 0.01. Rounding can
    // leave a tiny or slightly negative rest, which gets no tick.
    double rest = seconds - static_cast<double>(frames) * dt;
    if (rest > 1e-6) {
        frame(static_cast<float>(rest));
    }
}

void EngineHarness::frame(float dt) {
    engine::Director::instance().tick(dt);
    // The hook is optional. It also runs after the zero-length tick of runScene.
    if (afterFrame_)
        afterFrame_();
}

void EngineHarness::runScene(engine::Scene* scene) {
    engine::Director::instance().runWithScene(scene);
    frame(0);
}

void EngineHarness::touchDown(engine::Vec2 p, int id) {
    engine::Director::instance().getTouchDispatcher().touchBegan(id, p);
}

void EngineHarness::touchMove(engine::Vec2 p, int id) {
    engine::Director::instance().getTouchDispatcher().touchMoved(id, p);
}

void EngineHarness::touchUp(engine::Vec2 p, int id) {
    engine::Director::instance().getTouchDispatcher().touchEnded(id, p);
}

void EngineHarness::touchCancel(engine::Vec2 p, int id) {
    engine::Director::instance().getTouchDispatcher().touchCancelled(id, p);
}

void EngineHarness::tap(engine::Vec2 p, int id) {
    touchDown(p, id);
    touchUp(p, id);
}

// One wait comes before each move and one more before the lift, so three points with 0.1 s take
// 0.3 s. A single point makes a tap, and an empty list sends nothing.
void EngineHarness::drag(const std::vector<engine::Vec2>& points, int id, double frameSeconds) {
    if (points.empty()) {
        return;
    }
    touchDown(points.front(), id);
    for (std::size_t i = 1; i < points.size(); ++i) {
        if (frameSeconds > 0) {
            advance(frameSeconds);
        }
        touchMove(points[i], id);
    }
    if (frameSeconds > 0) {
        advance(frameSeconds);
    }
    touchUp(points.back(), id);
}

void EngineHarness::pressBack() {
    engine::Director::instance().sendBackKey();
}

// The fragment has to lie within one logged line and match in case.
bool EngineHarness::logContains(const std::string& fragment) const {
    for (const auto& line : log_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

} // namespace testsupport
