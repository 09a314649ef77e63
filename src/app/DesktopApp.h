#pragma once

#include "AppOptions.h"
#include "EventTranslator.h"

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <functional>
#include <memory>
#include <string>

// The desktop program around the engine: window, renderer, audio, the main loop and the game's
// life-cycle hooks. Headless runs draw a fixed number of frames offscreen at a fixed step.
class DesktopApp : public EventTranslator::Listener {
public:
    // What the game does at start and on the life-cycle events; unset hooks use the engine's
    // defaults (background: stop animation and pause the music; foreground: the reverse).
    struct Hooks {
        std::function<engine::Ptr<engine::Scene>()> firstScene;
        std::function<void()> background;
        std::function<void()> foreground;
    };

    DesktopApp(AppOptions options, Hooks hooks);
    ~DesktopApp() override;

    // The exit code: 0 after a normal end, 1 when the program cannot start.
    int run();

private:
    bool start();
    void loop();
    bool saveScreenshot();
    SDL_Point defaultWindowSize() const;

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
    bool quit_ = false;
};
