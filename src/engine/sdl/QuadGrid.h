#pragma once

#include <SDL.h>
#include <vector>

namespace engine::sdl {

// SDL's software triangle rasteriser multiplies a triangle's area (in half pixels) by a texel
// coordinate in 32-bit integers: a large triangle of a large texture overflows and samples the wrong
// texels, or memory outside the texture. Quads left to it are cut into a grid of cells small enough
// to stay exact. Cutting is exact for the parallelograms that affine transforms make.
class QuadGrid {
public:
    // Cells along each side that keep every triangle safe; 0 when no grid up to the limit would.
    static int cellsPerSide(const SDL_Vertex* corners, int textureWidth, int textureHeight);
    // Appends the cells of the quad (lower-left, lower-right, upper-right, upper-left) as triangles.
    static void append(const SDL_Vertex* corners, int cells, std::vector<SDL_Vertex>& vertices,
                       std::vector<int>& indices);

    static constexpr int kMaxCells = 64;
};

} // namespace engine::sdl
