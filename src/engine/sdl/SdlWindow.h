#pragma once

#include <SDL.h>
#include <memory>
#include <string>

namespace engine::sdl {

// The SDL video system, one window and its SDL renderer. Headless runs pick the offscreen video driver
// and the software renderer through SDL_VIDEODRIVER / SDL_RENDER_DRIVER.
class SdlWindow {
public:
    struct Options {
        std::string title = "Veloop";
        int width = 540;
        int height = 960;
        bool resizable = true;
        bool fullscreen = false;
        bool hidden = false;
        bool vsync = false;
    };

    // Null with a plain reason in *error when there is no display or no renderer.
    static std::unique_ptr<SdlWindow> create(const Options& options, std::string* error);
    ~SdlWindow();

    SDL_Window* window() const { return window_; }
    SDL_Renderer* renderer() const { return renderer_; }
    // Drawable size in pixels (differs from the window size on high-DPI screens).
    SDL_Point pixelSize() const;
    bool isSoftware() const;
    std::string rendererName() const;

    bool isFullscreen() const;
    void setFullscreen(bool on);

    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

private:
    SdlWindow() = default;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

} // namespace engine::sdl
