#include "WebApp.h"

#include "WebProbe.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/VeloopApp.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

namespace {

// The page's canvas, the one SDL draws to.
constexpr const char* kCanvas = "#canvas";
// A browser's CSS pixel is a phone's density-independent pixel: 160 of them to the inch.
constexpr double kCssPixelsPerInch = 160.0;
// A frame after a long pause (a hidden tab, a debugger) moves the game on by this much at most.
constexpr double kLongestStepSeconds = 0.25;

} // namespace

WebApp::WebApp(PageOptions options, HostStarted hostStarted)
    : options_(std::move(options)), hostStarted_(std::move(hostStarted)) {
    engine::sdl::SdlBackend::install();
}

bool WebApp::start(std::string& error) {
    if (options_.softwareRenderer)
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    double cssWidth = 0, cssHeight = 0;
    emscripten_get_element_css_size(kCanvas, &cssWidth, &cssHeight);
    engine::sdl::SdlWindow::Options w;
    w.width = std::max(1, static_cast<int>(cssWidth));
    w.height = std::max(1, static_cast<int>(cssHeight));
    window_ = engine::sdl::SdlWindow::create(w, &error);
    if (!window_)
        return false;
    renderer_ = std::make_unique<engine::sdl::SdlRenderer>(window_->renderer());
    const SDL_Point pixels = window_->pixelSize();
    const engine::Size view(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    renderer_->setViewSize(view);
    events_ = std::make_unique<WebEvents>(window_->window(), window_->renderer(), *this);
    engine::Director::instance().setRenderer(renderer_.get());
    // The browser lets the sound start only after the player's first input; until then it is silent.
    engine::AudioEngine::instance().open();
    engine::log("veloop: %d x %d pixels, renderer %s", pixels.x, pixels.y, window_->rendererName().c_str());

    const float deviceSize = options_.deviceSize > 0
                                 ? options_.deviceSize
                                 : static_cast<float>(std::hypot(cssWidth, cssHeight) / kCssPixelsPerInch);
    hostStarted_(static_cast<float>(emscripten_get_device_pixel_ratio()), deviceSize);
    VeloopApp::surfaceInitialised(view.width, view.height);
    if (!VeloopApp::hasStarted()) {
        error = "the game has no first screen";
        return false;
    }
    return true;
}

void WebApp::run() {
    lastFrame_ = emscripten_get_now();
    // Frames come with the browser's animation frames; the call never returns, so what main holds
    // stays alive for the page's life.
    emscripten_set_main_loop_arg(&WebApp::frame, this, 0, 1);
}

void WebApp::frame(void* app) {
    static_cast<WebApp*>(app)->step();
}

void WebApp::step() {
    const double start = emscripten_get_now();
    SDL_Event event;
    while (SDL_PollEvent(&event))
        events_->handle(event);
    const double elapsed = std::min((start - lastFrame_) / 1000.0, kLongestStepSeconds);
    lastFrame_ = start;
    engine::Director& director = engine::Director::instance();
    director.tick(static_cast<float>(elapsed));
    WebProbe::frameDone(emscripten_get_now() - start);
    if (director.hasEnded())
        ended();
}

void WebApp::ended() {
    emscripten_cancel_main_loop();
    engine::Director::instance().tick(0); // lets the ended director tear its scenes down
    engine::AudioEngine::instance().close();
    // The page says so; a page cannot close its own tab.
    EM_ASM({
        if (Module.veloopEnded)
            Module.veloopEnded();
    });
}

void WebApp::surfaceResized(int pixelWidth, int pixelHeight) {
    const engine::Size size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    if (size == engine::Director::instance().getWinSize())
        return;
    renderer_->setViewSize(size);
    VeloopApp::surfaceInitialised(size.width, size.height);
}

void WebApp::wentToBackground() {
    VeloopApp::applicationDidEnterBackground();
}

void WebApp::cameToForeground() {
    VeloopApp::applicationWillEnterForeground();
}
