#pragma once

#include <SDL.h>
#include <cstdint>

namespace engine::sdl {

// A black veil (the dim behind every dialog and panel) over the software renderer's window, applied
// to the window's pixels in place in one pass over memory, four pixels a step, where SDL's blit of a
// translucent strip (DimStrip) blends them a pixel or two at a time. Each channel is darkened as that
// blit rounds it, so the pixels are the same.
class OutputVeil {
public:
    // Darkens area of the renderer's window surface as a black veil of alpha blended over it would,
    // within the clip in force; false, and nothing done, when the renderer draws into no window surface
    // of four-byte pixels (a target texture, another renderer).
    static bool darken(SDL_Renderer* renderer, const SDL_Rect& area, Uint8 alpha);
    // One row of four-byte pixels: the low three bytes d darkened to d − ⌈d × alpha / 256⌉; the top byte
    // (the alpha or padding) as it was.
    static void darkenRow(std::uint32_t* pixels, int count, Uint8 alpha);
};

} // namespace engine::sdl
