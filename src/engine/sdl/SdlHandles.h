#pragma once

#include <SDL.h>
#include <memory>

namespace engine::sdl {

// Owning handles for SDL objects, so every early return frees what it made.
struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

} // namespace engine::sdl
