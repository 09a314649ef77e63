#pragma once

#include "AppOptions.h"
#include "EventTranslator.h"
#include "FramePacer.h"
#include "FrameStats.h"
#include "ScriptRunner.h"

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <functional>
#include <memory>
#include <string>

// The desktop program around the engine: window, renderer, audio and the main loop. It drives the
// game through the same entries a mobile platform uses (VeloopApp): the surface coming up starts the
// game and later sizes are rotations, losing focus is the background, and every frame drains the
// host's callbacks. Headless runs draw a fixed number of frames offscreen at a fixed step; a script
// plays its inputs at the same fixed step, offscreen or in the window.
class DesktopApp : public EventTranslator::Listener {
public:
    struct Hooks {
        // Runs once the window exists and before the game starts, with what the screen is like:
        // the host's start-up report. Unset for screens that need no host.
        std::function<void(float density, float deviceSize)> hostStarted;
    };

    DesktopApp(AppOptions options, Hooks hooks);
    ~DesktopApp() override;

    // The exit code: 0 after a normal end, 1 when the program cannot start or a script step fails.
    int run();

private:
    bool start();
    void loop();
    void waitForFrame();
    void handleEvent(const SDL_Event& event);
    int displayRefreshRate() const;
    void setWindowIcon() const;
    bool saveScreenshot(const std::string& path, std::string& error);
    std::unique_ptr<ScriptRunner> makeScriptRunner();
    int finishScript();
    SDL_Point defaultWindowSize() const;
    void reportScreenToHost(SDL_Point pixels) const;

    void quitRequested() override { quit_ = true; }
    void toggleFullscreen() override;
    void surfaceResized(int pixelWidth, int pixelHeight) override;
    void wentToBackground() override;
    void cameToForeground() override;

    AppOptions options_;
    Hooks hooks_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    std::unique_ptr<EventTranslator> events_;
    std::unique_ptr<ScriptRunner> script_;
    FrameStats frameStats_;
    FramePacer pacer_{0};
    bool quit_ = false;
};
