#pragma once

#include <SDL.h>

namespace engine::sdl {

// SDL's GL renderers draw into a target texture through a framebuffer they keep for each target size,
// and leave the texture attached to it when drawing moves elsewhere. The driver keeps an attached
// texture alive after it is destroyed, until another texture of that size is drawn into: the last
// offscreen picture of every size (a board's, a share card's: megabytes each) would outlive its screen.
// Detaching it as the drawing into it ends lets it go with its texture.
class TargetAttachment {
public:
    // While the texture being let go of is the renderer's target: flushes what was queued for it and
    // detaches it. Does nothing on renderers without GL framebuffers.
    static void release(SDL_Renderer* renderer);
};

} // namespace engine::sdl
