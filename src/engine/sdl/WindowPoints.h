#pragma once

#include "engine/Vec2.h"

#include <SDL.h>

namespace engine::sdl {

// Converts between a window's points (y down; what SDL's mouse events give) and the view's pixels
// (y up; what the game's touches use). The two differ on high-density screens and in the browser,
// where the canvas has the device's pixels.
class WindowPoints {
public:
    static Vec2 toView(SDL_Window* window, SDL_Renderer* renderer, int x, int y);
    static SDL_Point toWindow(SDL_Window* window, SDL_Renderer* renderer, Vec2 view);
};

} // namespace engine::sdl
