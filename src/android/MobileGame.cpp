#include "android/MobileGame.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/TouchDispatcher.h"
#include "engine/gles/GlesRenderer.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/FrameGlobals.h"
#include "frame/VeloopApp.h"
#include "start/GameStartup.h"

#include <cmath>
#include <memory>

namespace host {

namespace {

// A frame after a long stall (the host paused the thread, a collector ran) would otherwise jump every
// animation to its end; the desktop program caps its steps the same way.
constexpr float kLongestStep = 0.25f;

enum class State { NotStarted, Started, Ended };

State state = State::NotStarted;
bool surfaceSeen = false;
float surfaceHeight = 0;
std::unique_ptr<engine::gles::GlesRenderer> renderer;

void replaceRenderer(int width, int height) {
    engine::Director& director = engine::Director::instance();
    director.setRenderer(nullptr);
    renderer.reset();
    renderer = std::make_unique<engine::gles::GlesRenderer>(width, height);
    // Without a usable context the game still runs, undrawn, and says so once per surface.
    if (renderer->isReady())
        director.setRenderer(renderer.get());
    else
        engine::log("native surface: no GLES2 drawing on this surface");
}

void dispatch(MobileGame::TouchPhase phase, int id, engine::Vec2 location) {
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    switch (phase) {
    case MobileGame::TouchPhase::Began:
        touches.touchBegan(id, location);
        break;
    case MobileGame::TouchPhase::Moved:
        touches.touchMoved(id, location);
        break;
    case MobileGame::TouchPhase::Ended:
        touches.touchEnded(id, location);
        break;
    case MobileGame::TouchPhase::Cancelled:
        touches.touchCancelled(id, location);
        break;
    }
}

} // namespace

bool MobileGame::start(const std::string& assetRoot) {
    if (state != State::NotStarted) {
        engine::log("native start: the game has already started in this process");
        return false;
    }
    if (std::string problem = GameStartup::CheckAssets(assetRoot); !problem.empty()) {
        engine::log("native start: cannot start: %s", problem.c_str());
        return false;
    }
    engine::FileUtils::instance().setAssetRoot(assetRoot);
    // Pictures and text through SDL_image and SDL_ttf, which need no SDL window. Sound would need
    // SDL's own audio on the device, which a host that owns its activity does not start: silent.
    engine::sdl::SdlBackend::install();
    engine::AudioEngine::instance().openSilent();
    engine::log("native start: assets in %s", assetRoot.c_str());
    state = State::Started;
    return true;
}

bool MobileGame::acceptsEntry(const char* entry) {
    if (state == State::Started)
        return true;
    engine::log("native %s ignored: the game %s", entry,
                state == State::NotStarted ? "has not started" : "has ended");
    return false;
}

void MobileGame::surfaceChanged(int width, int height, float density) {
    if (!acceptsEntry("surface"))
        return;
    if (width <= 0 || height <= 0) {
        engine::log("native surface ignored: %d x %d pixels is no surface", width, height);
        return;
    }
    // A later display may have another density than the one reported at start-up.
    if (density > 0 && std::isfinite(density))
        Density = density;
    replaceRenderer(width, height);
    surfaceHeight = static_cast<float>(height);
    surfaceSeen = true;
    VeloopApp::surfaceInitialised(static_cast<float>(width), static_cast<float>(height));
}

void MobileGame::frame(float secondsSinceLast) {
    if (!acceptsEntry("frame") || !surfaceSeen)
        return;
    float step = std::isfinite(secondsSinceLast) && secondsSinceLast > 0 ? secondsSinceLast : 0.0f;
    engine::Director::instance().tick(std::min(step, kLongestStep));
}

void MobileGame::touches(TouchPhase phase, const std::vector<Pointer>& pointers) {
    if (!acceptsEntry("touch") || !surfaceSeen)
        return;
    for (const Pointer& pointer : pointers)
        dispatch(phase, pointer.id, engine::Vec2(pointer.x, surfaceHeight - pointer.y));
}

void MobileGame::backKey() {
    if (acceptsEntry("back key"))
        engine::Director::instance().sendBackKey();
}

void MobileGame::background() {
    if (acceptsEntry("background"))
        VeloopApp::applicationDidEnterBackground();
}

void MobileGame::foreground() {
    if (acceptsEntry("foreground"))
        VeloopApp::applicationWillEnterForeground();
}

void MobileGame::end() {
    if (!acceptsEntry("end"))
        return;
    engine::Director& director = engine::Director::instance();
    director.end();
    director.tick(0); // lets the ended director tear its scenes down
    director.setRenderer(nullptr);
    renderer.reset();
    state = State::Ended;
}

} // namespace host
