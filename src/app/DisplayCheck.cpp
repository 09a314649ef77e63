/*
 * Judges from the video driver SDL ended up with whether a window would be visible at all, and
 * words the reason when it would not.
 */
#include "DisplayCheck.h"

#include <SDL.h>
#include <cstdlib>

namespace {

bool showsNothing(const char* driver) {
    return SDL_strcasecmp(driver, "offscreen") == 0 || SDL_strcasecmp(driver, "dummy") == 0;
}

} // namespace

std::string DisplayCheck::problem() {
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver)
        return "no display available (the video system is not running)";
    if (!showsNothing(driver))
        return {};
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    // A variable set to an empty string counts as unset, so it takes a non-empty one to blame the
    // server.
    std::string why = (display && *display) || (wayland && *wayland)
                          ? "the display server cannot be reached"
                          : "DISPLAY and WAYLAND_DISPLAY are not set";
    return "no display available (" + why + "; SDL fell back to its " + driver +
           " driver); --headless-frames N runs without one";
}
