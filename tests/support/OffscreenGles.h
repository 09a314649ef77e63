#pragma once

#include <EGL/egl.h>

#include <cstdint>
#include <string>

// A GLES2 context over a pbuffer surface, current on the calling thread: what a phone's view hands
// the game, made without a display (Mesa's surfaceless platform; llvmpipe on a machine without GPU).
class OffscreenGles {
public:
    OffscreenGles(int width, int height);
    ~OffscreenGles();
    OffscreenGles(const OffscreenGles&) = delete;
    OffscreenGles& operator=(const OffscreenGles&) = delete;

    // Empty when the context is current, else what failed.
    const std::string& problem() const { return problem_; }
    // Paints the whole surface one colour, so that what is drawn afterwards shows.
    void clear() const;
    // RGBA of one pixel of the surface, y counted from the top as the host counts.
    std::uint32_t pixel(int x, int y) const;

private:
    int height_;
    EGLDisplay display_ = EGL_NO_DISPLAY;
    EGLSurface surface_ = EGL_NO_SURFACE;
    EGLContext context_ = EGL_NO_CONTEXT;
    std::string problem_;
};
