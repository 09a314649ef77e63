#pragma once

#include <SDL.h>

namespace engine::sdl {

// The software renderer's window surface, for the work the renderer does on its pixels directly (a
// veil, a blend of a picture it holds in memory), which SDL's blitters do a pixel or two at a time.
class WindowSurface {
public:
    // The surface the renderer draws into, every draw queued so far landed on it; null when it draws
    // into a target texture, or into no window surface of four-byte pixels with the colour in the low
    // three bytes (blue lowest).
    static SDL_Surface* flushed(SDL_Renderer* renderer);
    // The part of area on the surface and inside the renderer's clip; false when none is.
    static bool shownPart(SDL_Renderer* renderer, const SDL_Surface& surface, const SDL_Rect& area,
                          SDL_Rect& shown);
};

} // namespace engine::sdl
