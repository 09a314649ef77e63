#pragma once

#include "PageOptions.h"
#include "WebEvents.h"

#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <functional>
#include <memory>
#include <string>

// The game in the page: the canvas (filling the window, its size following the window's, in device
// pixels), its renderer (WebGL, or SDL's software renderer), audio, and the browser's frame loop
// driving the game through the same entries a phone uses (VeloopApp). A new canvas shape is a
// rotation, a hidden tab the background.
class WebApp : public WebEvents::Listener {
public:
    // Called once the canvas exists and before the game starts: the host's start-up report.
    using HostStarted = std::function<void(float density, float deviceSize)>;

    WebApp(PageOptions options, HostStarted hostStarted);

    // False, with the reason in plain words, when there is no canvas or renderer.
    bool start(std::string& error);
    // Hands every frame to the browser's loop; does not return.
    void run();

private:
    static void frame(void* app);
    void step();
    void ended();

    void surfaceResized(int pixelWidth, int pixelHeight) override;
    void wentToBackground() override;
    void cameToForeground() override;

    PageOptions options_;
    HostStarted hostStarted_;
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    std::unique_ptr<WebEvents> events_;
    double lastFrame_ = 0;
};
