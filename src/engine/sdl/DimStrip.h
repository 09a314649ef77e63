#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// A translucent one-colour rectangle (the dim behind every dialog and panel) for the software
// renderer, drawn as a few blits of a small opaque strip in the output's layout faded by its alpha:
// SDL blends those with its per-surface alpha blitter, several times faster than its blended fill,
// which works a pixel at a time; the two agree within a step of rounding.
class DimStrip {
public:
    DimStrip() = default;
    DimStrip(const DimStrip&) = delete;
    DimStrip& operator=(const DimStrip&) = delete;

    // Blends colour at alpha over area (clipped by the renderer as any blit); false when the output
    // has no layout the strip can be made in, or the strip cannot be made.
    bool draw(SDL_Renderer* renderer, const SDL_Rect& area, SDL_Color colour, Uint8 alpha);
    // Destroys the strip (while its renderer exists).
    void destroy();

private:
    static constexpr int kRows = 32;
    bool prepare(SDL_Renderer* renderer, int width, SDL_Color colour);

    SDL_Texture* strip_ = nullptr;
    int width_ = 0;
    Uint32 colour_ = 0;
    std::vector<Uint32> pixels_;
};

} // namespace engine::sdl
