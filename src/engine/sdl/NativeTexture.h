#pragma once

#include <SDL.h>

namespace engine::sdl {

// Textures made from surfaces in the format the renderer draws fastest. SDL's software renderer blends
// and copies a texture of the output's own layout with its fast same-format blitters; any other layout
// (our pictures are RGBA, the window ARGB) goes through the generic per-pixel converter, several
// times slower for every pixel of every frame. Other renderers convert on upload anyway.
class NativeTexture {
public:
    // A static texture with the surface's pixels (alpha kept), or null.
    static SDL_Texture* fromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // The pixel format textures are made in on this renderer.
    static Uint32 formatFor(SDL_Renderer* renderer);
};

} // namespace engine::sdl
