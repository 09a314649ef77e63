#pragma once

#include "engine/Image.h"

#include <SDL.h>
#include <cstdint>

namespace engine::sdl {

// A translucent picture the software renderer holds in memory (a board's fill and grid, a label),
// drawn at its own size, blended straight from its pixels into the window's in one pass, four pixels
// a step: SDL's blit of its upload blends a pixel at a time, and a board's fill is most of a screen.
// The blend is the normal one, s × a / 255 + d × (255 − a) / 255, each product approximated as SDL's
// blitters do; it lands within two steps of SDL's own blend.
class OutputBlend {
public:
    // Blends the source rectangle of picture (RGBA, straight alpha) with its top-left corner at to,
    // within the clip in force; false, and nothing done, when the renderer draws into no window surface
    // it can reach (see WindowSurface) or the rectangle is not inside the picture.
    static bool blend(SDL_Renderer* renderer, const Image& picture, const SDL_Rect& source, SDL_Point to);
    // One row: count RGBA pixels over as many four-byte window pixels (blue lowest); the top byte of
    // each window pixel is kept.
    static void blendRow(std::uint32_t* out, const std::uint8_t* rgba, int count);
};

} // namespace engine::sdl
