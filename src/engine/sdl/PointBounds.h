#pragma once

#include <SDL.h>
#include <algorithm>
#include <cmath>

namespace engine::sdl {

// The box around points in output pixels, as the renderer needs it for counting blended pixels, for
// finding a veil that covers the window and for the pixels a draw can reach.
struct PointBounds {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;

    static PointBounds of(const SDL_FPoint* points, int count) {
        PointBounds bounds;
        for (int i = 0; i < count; ++i)
            bounds.add(points[i]);
        return bounds;
    }
    void add(SDL_FPoint p) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    bool empty() const { return maxX < minX; }
    // Every pixel the box touches.
    SDL_Rect pixels() const {
        const int x = static_cast<int>(std::floor(minX)), y = static_cast<int>(std::floor(minY));
        return SDL_Rect{x, y, static_cast<int>(std::ceil(maxX)) - x, static_cast<int>(std::ceil(maxY)) - y};
    }
};

} // namespace engine::sdl
