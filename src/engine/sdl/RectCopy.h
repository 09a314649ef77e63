#pragma once

#include <SDL.h>
#include <optional>

namespace engine::sdl {

// A textured quad that is an upright rectangle of its texture turned, scaled or mirrored onto the
// output, in the form SDL_RenderCopyExF takes. The software renderer draws these as one blit instead
// of two triangles, whose rasteriser lets the halves of a large quad drift apart.
struct RectCopy {
    SDL_Rect source;       // texture pixels
    SDL_FRect destination; // output pixels before the turn, whole pixels
    double angle;          // degrees clockwise
    SDL_FPoint centre;     // of the turn, from the destination's top-left corner
    SDL_RendererFlip flip;
    SDL_Color color;

    // From the four vertices of a quad (lower-left, lower-right, upper-right, upper-left of the
    // picture; positions in output pixels, texture coordinates normalised); nothing when the quad is
    // sheared, samples outside the texture or its texture coordinates are not whole pixels.
    static std::optional<RectCopy> fromQuad(const SDL_Vertex* corners, int textureWidth, int textureHeight);
};

} // namespace engine::sdl
