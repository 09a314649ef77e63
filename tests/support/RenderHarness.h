#pragma once

#include "engine/Color.h"
#include "engine/Node.h"
#include "engine/sdl/SdlHandles.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/sdl/SdlWindow.h"

#include <memory>
#include <string>

namespace testsupport {

// A hidden offscreen window with a real SDL renderer, attached to the director, for tests that look at
// pixels. The software renderer (the default) gives the same pixels on every run.
class RenderHarness {
public:
    // Sets the headless drivers (offscreen video, dummy audio) before SDL starts.
    static void useHeadlessDrivers();

    RenderHarness(int width, int height, const char* renderDriver = "software");
    ~RenderHarness();

    // False when the window or renderer could not be made (error() says why).
    bool ok() const { return renderer_ != nullptr; }
    const std::string& error() const { return error_; }
    engine::sdl::SdlRenderer& renderer() { return *renderer_; }
    std::string rendererName() const;

    // One frame of the director's running scene, or of root alone; the result is kept for pixel().
    void drawScene();
    void draw(engine::Node* root);
    // RGBA at a point of the last frame, y counted upward like view coordinates.
    engine::Color4B pixel(int x, int y) const;
    bool save(const std::string& pngPath) const;
    SDL_Surface* frame() const { return frame_.get(); }
    void forgetFrame() { frame_.reset(); }

private:
    std::unique_ptr<engine::sdl::SdlWindow> window_;
    std::unique_ptr<engine::sdl::SdlRenderer> renderer_;
    engine::sdl::SurfacePtr frame_;
    std::string error_;
};

} // namespace testsupport
