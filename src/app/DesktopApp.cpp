/*
 * Runs the program from window to exit code. The run creates the script runner if there are steps,
 * starts window, renderer, audio and game in that order, loops over frames and then turns the
 * outcome into 0 or 1. SDL events go through the translator, which calls back into this object for
 * quitting, resizing and focus, while the pacer hears of each event and each drawn frame to choose
 * the next wait. Offscreen and scripted runs advance by a constant step, the others by measured
 * time.
 */
#include "DesktopApp.h"

#include "DisplayCheck.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/SdlBackend.h"
#include "frame/VeloopApp.h"

#include <SDL_image.h>
#include <SDL_ttf.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

// A portrait phone's shape.
constexpr int kPhoneWidth = 540;
constexpr int kPhoneHeight = 960;
// Density 1 on the mobile platform; assumed when the display does not tell its dots per inch.
constexpr float kBaselineDpi = 160.0f;

} // namespace

DesktopApp::DesktopApp(AppOptions options, Hooks hooks)
    : options_(std::move(options)), hooks_(std::move(hooks)) {
    // Pictures, text and sound come from SDL from here on.
    engine::sdl::SdlBackend::install();
}

// The order matters: the director goes first, as it holds a plain pointer to the renderer, then
// audio and fonts while SDL is still up, and the window after the translator and renderer that use
// it. This also runs after a failed start, when some of these pointers are still null.
DesktopApp::~DesktopApp() {
    engine::Director::reset();
    engine::AudioEngine::instance().close();
    engine::sdl::SdlBackend::instance().closeFonts();
    events_.reset();
    renderer_.reset();
    window_.reset();
    if (TTF_WasInit())
        TTF_Quit();
    IMG_Quit();
    SDL_Quit();
}

// Takes nine tenths of the usable height and keeps the phone's shape: 1040 usable gives 936 high
// and 526 wide. If that is too wide, the width leads instead: on a 500 wide display it becomes 450
// by 800. Without a usable answer from SDL the plain phone size is used.
SDL_Point DesktopApp::defaultWindowSize() const {
    SDL_Rect usable;
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.h <= 0)
        return {kPhoneWidth, kPhoneHeight};
    int h = std::max(320, usable.h * 9 / 10);
    int w = h * kPhoneWidth / kPhoneHeight;
    if (w > usable.w) {
        w = usable.w * 9 / 10;
        h = w * kPhoneHeight / kPhoneWidth;
    }
    return {w, h};
}

bool DesktopApp::start() {
    const bool headless = options_.isHeadless();
    if (headless) {
        // Keep what the caller chose; otherwise draw offscreen with the reproducible renderer.
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // These must be set before the window is created, because SDL reads them when it starts
        // its subsystems. The last argument 0 leaves a variable alone that already has a value.
        setenv("SDL_RENDER_DRIVER", "software", 0);
        setenv("SDL_AUDIODRIVER", "dummy", 0);
    }
    engine::sdl::SdlWindow::Options w;
    // The width alone tells whether a size was given; the height is then taken as it stands.
    if (options_.width > 0) {
        w.width = options_.width;
        w.height = options_.height;
    } else if (headless) {
        w.width = kPhoneWidth;
        w.height = kPhoneHeight;
    } else {
        SDL_Point size = defaultWindowSize();
        w.width = size.x;
        w.height = size.y;
    }
    w.fullscreen = options_.fullscreen;
    w.hidden = headless;
    // Waiting for the display would only slow down a run that shows nothing.
    w.vsync = !headless;
    std::string error;
    window_ = engine::sdl::SdlWindow::create(w, &error);
    if (!window_) {
        std::fprintf(stderr, "veloop: cannot start: %s\n", error.c_str());
        return false;
    }
    if (std::string problem = headless ? "" : DisplayCheck::problem(); !problem.empty()) {
        std::fprintf(stderr, "veloop: cannot start: %s\n", problem.c_str());
        return false;
    }
    if (!headless)
        setWindowIcon();
    renderer_ = std::make_unique<engine::sdl::SdlRenderer>(window_->renderer());
    // The pacer is made anew here because the refresh rate can be asked only once the window
    // exists.
    pacer_ = FramePacer(displayRefreshRate());
    // The game works in real pixels, which on a dense display can be more than the window's size
    // in screen units.
    SDL_Point pixels = window_->pixelSize();
    engine::Size view(static_cast<float>(pixels.x), static_cast<float>(pixels.y));
    renderer_->setViewSize(view);
    renderer_->setPresentEnabled(!headless);
    events_ = std::make_unique<EventTranslator>(window_->window(), window_->renderer(), *this);

    engine::Director& director = engine::Director::instance();
    director.setRenderer(renderer_.get());
    if (options_.noAudio)
        engine::AudioEngine::instance().openSilent();
    else
        engine::AudioEngine::instance().open();
    engine::log("veloop: %d x %d pixels, renderer %s", pixels.x, pixels.y, window_->rendererName().c_str());
    // The host's report has to come before the next call, which starts the game.
    reportScreenToHost(pixels);
    VeloopApp::surfaceInitialised(view.width, view.height);
    if (!VeloopApp::hasStarted()) {
        std::fprintf(stderr, "veloop: cannot start: the game has no first screen\n");
        return false;
    }
    return true;
}

// An icon that cannot be loaded costs only a warning. SDL keeps its own copy, so the surface is
// freed at once.
void DesktopApp::setWindowIcon() const {
    const std::string path = engine::FileUtils::fullPath("gfx/app_icon_64.png");
    SDL_Surface* icon = IMG_Load(path.c_str());
    if (!icon) {
        engine::logWarning("veloop: no window icon (%s)", IMG_GetError());
        return;
    }
    SDL_SetWindowIcon(window_->window(), icon);
    SDL_FreeSurface(icon);
}

void DesktopApp::reportScreenToHost(SDL_Point pixels) const {
    if (!hooks_.hostStarted)
        return;
    float dpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_->window());
    // The negated comparison also catches a value that is not a number, so the divisions below get
    // a positive divisor.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0))
        dpi = kBaselineDpi;
    // Without an option the size is the diagonal in inches: 540 x 960 pixels have a diagonal of
    // about 1101, which at 160 dpi makes 6.9. The density reported is relative to the same
    // baseline, so 320 dpi gives 2.
    float deviceSize = options_.deviceSize > 0
                           ? options_.deviceSize
                           : std::hypot(static_cast<float>(pixels.x), static_cast<float>(pixels.y)) / dpi;
    hooks_.hostStarted(dpi / kBaselineDpi, deviceSize);
}

void DesktopApp::loop() {
    engine::Director& director = engine::Director::instance();
    const bool headless = options_.isHeadless();
    // The same step for each frame makes a script or offscreen run independent of the machine's
    // speed.
    const bool fixedStep = headless || script_;
    const auto step = static_cast<float>(director.getAnimationInterval());
    const auto frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    int frames = 0;
    while (!quit_ && !director.hasEnded()) {
        // The script has its turn before the events are polled. Any status but Running ends the
        // loop, whether the script is done or has failed.
        if (script_ &&
            script_->beforeFrame(window_->window(), window_->renderer()) != ScriptRunner::Status::Running)
            break;
        // Offscreen runs go as fast as they can; scripts in a window pace themselves like a player's.
        if (!headless)
            waitForFrame();
        // Taken after the wait, so the statistics count the frame's work and not the idle time
        // before it.
        const Uint64 frameStart = SDL_GetPerformanceCounter();
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handleEvent(event);
        Uint64 now = SDL_GetPerformanceCounter();
        float elapsed = static_cast<float>(now - last) / static_cast<float>(SDL_GetPerformanceFrequency());
        last = now;
        // The measured time includes the wait, as it runs from one frame's reading to the next.
        // The cap keeps animations from leaping ahead after a long pause.
        director.tick(fixedStep ? step : std::min(elapsed, FramePacer::kLongestStep));
        // Offscreen nothing presents, and a GL renderer would only have queued the frame's drawing:
        // unfinished, every frame's commands and their memory pile up for the whole run (half a
        // megabyte a frame at 1080 x 1920).
        if (headless)
            renderer_->finish();
        frameStats_.add(static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency);
        pacer_.frameDrawn(FramePacer::Clock::now(), director.isStill());
        // Zero means no limit, and frames are then not counted. A limit of 3 leaves after the
        // third frame is drawn.
        if (options_.headlessFrames > 0 && ++frames >= options_.headlessFrames)
            break;
    }
    // The program may have ended, or the window been closed, with steps left.
    if (script_)
        script_->programEnded();
    director.tick(0); // lets an ended director tear its scenes down
}

// Either sleeps until a set moment or, when the pacer allows it, waits so that input can cut the
// wait short.
void DesktopApp::waitForFrame() {
    const Uint32 flags = SDL_GetWindowFlags(window_->window());
    const bool hidden = events_->isInBackground() || (flags & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED)) != 0;
    const FramePacer::Wait wait = pacer_.nextWait(FramePacer::Clock::now(), hidden);
    if (!wait.wakeOnInput) {
        std::this_thread::sleep_until(wait.until);
        return;
    }
    // Rounded up, since SDL waits in whole milliseconds: 0.4 ms left would otherwise become 0 and
    // the loop would go on too early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(wait.until - FramePacer::Clock::now());
    SDL_Event event;
    // The wait takes the event off the queue, so it must be handled here or it would be lost. Any
    // others stay queued for the loop's own polling.
    if (left.count() > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(left.count())))
        handleEvent(event);
}

// Both places that receive events go through here, so the pacer learns of input whichever one took
// it.
void DesktopApp::handleEvent(const SDL_Event& event) {
    events_->handle(event);
    pacer_.inputArrived(FramePacer::Clock::now());
}

// Zero stands for an unknown rate, the same value the pacer starts with.
int DesktopApp::displayRefreshRate() const {
    SDL_DisplayMode mode;
    return SDL_GetWindowDisplayMode(window_->window(), &mode) == 0 ? mode.refresh_rate : 0;
}

bool DesktopApp::saveScreenshot(const std::string& path, std::string& error) {
    engine::sdl::SurfacePtr frame = renderer_->capture();
    if (!frame) {
        error = SDL_GetError();
        return false;
    }
    return engine::sdl::ImageLoader::savePng(frame.get(), path, &error);
}

std::unique_ptr<ScriptRunner> DesktopApp::makeScriptRunner() {
    std::string shotDir = options_.shotDir;
    if (shotDir.empty())
        shotDir = std::filesystem::absolute(options_.script).parent_path().string();
    // The callback holds this object's pointer; the runner belongs to this object and is used only
    // while it lives.
    return std::make_unique<ScriptRunner>(
        options_.scriptSteps, options_.script, shotDir,
        [this](const std::string& path, std::string& error) { return saveScreenshot(path, error); });
}

int DesktopApp::finishScript() {
    if (!script_->failure().empty()) {
        std::fprintf(stderr, "veloop: %s\n", script_->failure().c_str());
        return 1;
    }
    return 0;
}

int DesktopApp::run() {
    // Created first, so that expect-log sees the start-up's lines too.
    if (!options_.scriptSteps.empty())
        script_ = makeScriptRunner();
    if (!start())
        return 1;
    loop();
    // Printed before the outcome is judged, so a failed script still gives its figures.
    if (options_.frameStats)
        std::printf("%s\n", frameStats_.report().c_str());
    // A script's result decides the exit code here; the single screenshot below belongs to runs
    // without a script.
    if (script_)
        return finishScript();
    std::string error;
    if (!options_.screenshot.empty() && !saveScreenshot(options_.screenshot, error)) {
        std::fprintf(stderr, "veloop: cannot save the screenshot %s: %s\n", options_.screenshot.c_str(),
                     error.c_str());
        return 1;
    }
    return 0;
}

void DesktopApp::toggleFullscreen() {
    window_->setFullscreen(!window_->isFullscreen());
}

void DesktopApp::surfaceResized(int pixelWidth, int pixelHeight) {
    engine::Size size(static_cast<float>(pixelWidth), static_cast<float>(pixelHeight));
    // The window system repeats sizes; only a new shape is a new surface, which the game takes for
    // a rotation.
    if (size == engine::Director::instance().getWinSize())
        return;
    // The renderer gets the new size first, so that it already applies when the game reacts to the
    // surface.
    renderer_->setViewSize(size);
    VeloopApp::surfaceInitialised(size.width, size.height);
}

void DesktopApp::wentToBackground() {
    VeloopApp::applicationDidEnterBackground();
}

void DesktopApp::cameToForeground() {
    VeloopApp::applicationWillEnterForeground();
}
