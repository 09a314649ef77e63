/*
 * Sets up a GLES2 context on a pbuffer through EGL and reads single pixels back from it. The
 * constructor goes from display to configuration, surface and context, and leaves a message in
 * problem_ when a step fails, so callers check problem() before drawing. Handles made by then stay
 * in their fields for the destructor to release. Drawing and reading use the thread's current
 * context, which must still be this one.
 */
#include "OffscreenGles.h"

#include <EGL/eglext.h>
#include <GLES2/gl2.h>

OffscreenGles::OffscreenGles(int width, int height) : height_(height) {
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    display_ = getPlatformDisplay ? getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr)
                                  : eglGetDisplay(EGL_DEFAULT_DISPLAY);
    if (display_ == EGL_NO_DISPLAY || !eglInitialize(display_, nullptr, nullptr)) {
        problem_ = "no EGL display";
        return;
    }
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE, EGL_PBUFFER_BIT, EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,     8,               EGL_GREEN_SIZE,      8,
                                       EGL_BLUE_SIZE,    8,               EGL_ALPHA_SIZE,      8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint configs = 0;
    // The call can succeed without finding a match, so the count is checked as well.
    if (!eglChooseConfig(display_, configAttributes, &config, 1, &configs) || configs < 1) {
        problem_ = "no pbuffer configuration for GLES2";
        return;
    }
    const EGLint surfaceAttributes[] = {EGL_WIDTH, width, EGL_HEIGHT, height, EGL_NONE};
    surface_ = eglCreatePbufferSurface(display_, config, surfaceAttributes);
    // eglCreateContext makes a context for the API bound at that moment, so the binding comes
    // first.
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display_, config, EGL_NO_CONTEXT, contextAttributes);
    if (surface_ == EGL_NO_SURFACE || context_ == EGL_NO_CONTEXT ||
        !eglMakeCurrent(display_, surface_, surface_, context_))
        problem_ = "cannot make a GLES2 pbuffer context current";
}

OffscreenGles::~OffscreenGles() {
    if (display_ == EGL_NO_DISPLAY)
        return;
    // A context that is still current is not really destroyed until it is released, so it is let
    // go first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (context_ != EGL_NO_CONTEXT)
        eglDestroyContext(display_, context_);
    if (surface_ != EGL_NO_SURFACE)
        eglDestroySurface(display_, surface_);
    eglTerminate(display_);
}

std::uint32_t OffscreenGles::pixel(int x, int y) const {
    unsigned char rgba[4] = {};
    glFinish();
    // GL counts rows from the bottom: on a surface 100 high, y = 0 reads row 99.
    glReadPixels(x, height_ - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Red lands in the top byte and alpha in the lowest, so opaque red gives 0xFF0000FF.
    return static_cast<std::uint32_t>(rgba[0]) << 24 | static_cast<std::uint32_t>(rgba[1]) << 16 |
           static_cast<std::uint32_t>(rgba[2]) << 8 | rgba[3];
}

void OffscreenGles::clear() const {
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
}
