#include "engine/sdl/QuadGrid.h"

#include <algorithm>
#include <cmath>

namespace engine::sdl {
namespace {

// Half of the 32-bit range, as headroom for SDL's rounding of positions to half pixels.
constexpr double kProductLimit = 1073741824.0;
// The rasteriser works in half pixels and doubles triangle areas: 8 per square pixel.
constexpr double kFixedPointPerSquarePixel = 8.0;
// Edge steps times distances to the pixel being drawn stay in range below this length.
constexpr double kLongestSafeEdge = 4096.0;

double triangleArea(SDL_FPoint a, SDL_FPoint b, SDL_FPoint c) {
    return std::fabs((b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x)) / 2.0;
}

double distance(SDL_FPoint a, SDL_FPoint b) {
    return std::hypot(b.x - a.x, b.y - a.y);
}

SDL_Vertex lerp(const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    SDL_Vertex v = a;
    v.position = {a.position.x + (b.position.x - a.position.x) * t,
                  a.position.y + (b.position.y - a.position.y) * t};
    v.tex_coord = {a.tex_coord.x + (b.tex_coord.x - a.tex_coord.x) * t,
                   a.tex_coord.y + (b.tex_coord.y - a.tex_coord.y) * t};
    return v;
}

// The point at (s, t) of the quad, s across from its left edge, t up from its bottom edge.
SDL_Vertex at(const SDL_Vertex* c, float s, float t) {
    return lerp(lerp(c[0], c[1], s), lerp(c[3], c[2], s), t);
}

} // namespace

int QuadGrid::cellsPerSide(const SDL_Vertex* c, int textureWidth, int textureHeight) {
    const double area = std::max(triangleArea(c[0].position, c[1].position, c[2].position),
                                 triangleArea(c[0].position, c[2].position, c[3].position));
    const double texel = std::max(1, std::max(textureWidth, textureHeight));
    const double edge =
        std::max({distance(c[0].position, c[1].position), distance(c[1].position, c[2].position),
                  distance(c[0].position, c[2].position), distance(c[1].position, c[3].position)});
    if (!std::isfinite(area) || !std::isfinite(edge))
        return 0;
    const double byArea = std::sqrt(area * kFixedPointPerSquarePixel * texel / kProductLimit);
    const double needed = std::max({1.0, std::ceil(byArea), std::ceil(edge / kLongestSafeEdge)});
    return needed <= kMaxCells ? static_cast<int>(needed) : 0;
}

void QuadGrid::append(const SDL_Vertex* c, int cells, std::vector<SDL_Vertex>& vertices,
                      std::vector<int>& indices) {
    const int side = cells + 1;
    const int base = static_cast<int>(vertices.size());
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column)
            vertices.push_back(at(c, static_cast<float>(column) / cells, static_cast<float>(row) / cells));
    for (int row = 0; row < cells; ++row)
        for (int column = 0; column < cells; ++column) {
            const int lowerLeft = base + row * side + column, upperLeft = lowerLeft + side;
            for (int i : {lowerLeft, lowerLeft + 1, upperLeft + 1, lowerLeft, upperLeft + 1, upperLeft})
                indices.push_back(i);
        }
}

} // namespace engine::sdl
