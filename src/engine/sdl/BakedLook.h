#pragma once

#include "engine/sdl/SdlHandles.h"

#include <SDL.h>

namespace engine::sdl {

// What a blit would do to a picture's pixels on the way to the output, done once to a kept copy so
// that the blit every frame is SDL's plain one: the colour and alpha modulation (SDL's own rounding,
// so the blend that follows sees the same source) and the turns and mirrors, which SDL's software
// renderer would otherwise redo on a scratch surface at every draw.
class BakedLook {
public:
    // Multiplies every pixel of an RGBA32 surface by colour, channel by channel.
    static void modulate(SDL_Surface& rgba, SDL_Color color);
    // The RGBA32 picture mirrored by flip and then turned a quarter clockwise if quarterTurn, as
    // SDL_RenderCopyEx draws it (a quarter-turned copy is as wide as the picture is high); null when
    // there is nothing to turn or no memory.
    static SurfacePtr turn(const SDL_Surface& rgba, bool quarterTurn, SDL_RendererFlip flip);
    // The RGBA32 picture mirrored by flip and turned by angle degrees clockwise about centre (from its
    // top-left corner), sampled smoothly or not: what SDL's software renderer blends at every such
    // turned blit, turned by SDL itself (on a renderer of its own over a clear surface), so that the
    // pixels are SDL's. topLeft: where the turned picture's top-left corner lies from the upright
    // one's. Null when SDL cannot turn it.
    static SurfacePtr turnBySdl(SDL_Surface& rgba, double angle, SDL_FPoint centre, SDL_RendererFlip flip,
                                bool smooth, SDL_Point& topLeft);
    // Whether every pixel has alpha 255.
    static bool isOpaque(const SDL_Surface& rgba);
};

} // namespace engine::sdl
