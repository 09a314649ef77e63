/*
 * Both conversions read the window's size and the renderer's output size afresh on each call,
 * scale each axis by the quotient of the two and flip y against the output height. Nothing is
 * cached, so a resized window needs no notice here.
 */
#include "engine/sdl/WindowPoints.h"

#include <cmath>

namespace engine::sdl {

namespace {

struct Sizes {
    int windowWidth = 1, windowHeight = 1, pixelWidth = 1, pixelHeight = 1;
};

Sizes sizesOf(SDL_Window* window, SDL_Renderer* renderer) {
    Sizes s;
    SDL_GetWindowSize(window, &s.windowWidth, &s.windowHeight);
    SDL_GetRendererOutputSize(renderer, &s.pixelWidth, &s.pixelHeight);
    return s;
}

// A divisor of zero or less gives 1, so the coordinate passes through unscaled instead of being
// divided by zero.
float ratio(int a, int b) {
    return b > 0 ? static_cast<float>(a) / static_cast<float>(b) : 1.0f;
}

} // namespace

Vec2 WindowPoints::toView(SDL_Window* window, SDL_Renderer* renderer, int x, int y) {
    const Sizes s = sizesOf(window, renderer);
    // With a window of 800 by 600 and an output of 1600 by 1200, the point (100, 50) becomes (200,
    // 1200 - 100 = 1100).
    return {static_cast<float>(x) * ratio(s.pixelWidth, s.windowWidth),
            static_cast<float>(s.pixelHeight) - static_cast<float>(y) * ratio(s.pixelHeight, s.windowHeight)};
}

SDL_Point WindowPoints::toWindow(SDL_Window* window, SDL_Renderer* renderer, Vec2 view) {
    const Sizes s = sizesOf(window, renderer);
    // The flip is undone in pixels, before the scaling; lround then picks the nearest point where
    // a plain cast would cut towards zero.
    return {static_cast<int>(std::lround(view.x * ratio(s.windowWidth, s.pixelWidth))),
            static_cast<int>(std::lround((static_cast<float>(s.pixelHeight) - view.y) *
                                         ratio(s.windowHeight, s.pixelHeight)))};
}

} // namespace engine::sdl
