#pragma once

#include <SDL.h>

namespace engine::sdl {

// Textures made from surfaces in the format the renderer draws fastest. SDL's software renderer blends
// and copies a texture of the output's own layout with its fast same-format blitters; any other layout
// (our pictures are RGBA, the window ARGB) goes through the generic per-pixel converter, several
// times slower for every pixel of every frame. Other renderers convert on upload anyway.
class NativeTexture {
public:
    // A static texture with the surface's pixels, or null. An opaque picture beside an output without
    // alpha is made in the output's own layout, alpha dropped: SDL then copies its rows as they are
    // instead of converting each pixel, and fades it with its per-surface alpha blitter.
    static SDL_Texture* fromSurface(SDL_Renderer* renderer, SDL_Surface* surface, bool opaque = false);
    // The pixel format textures are made in on this renderer.
    static Uint32 formatFor(SDL_Renderer* renderer, bool opaque = false);
};

} // namespace engine::sdl
