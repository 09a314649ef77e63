#pragma once

#include "engine/Color.h"
#include "engine/Texture.h"
#include "engine/sdl/ImageLoader.h"

#include <SDL.h>
#include <initializer_list>

// Small pictures made in code for drawing tests.
namespace rendertest {

inline void fill(SDL_Surface* s, SDL_Rect area, engine::Color4B c) {
    SDL_FillRect(s, &area, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

inline engine::Ptr<engine::Texture> solid(int w, int h, engine::Color4B c) {
    engine::sdl::SurfacePtr s = engine::sdl::ImageLoader::createRgba(w, h);
    fill(s.get(), SDL_Rect{0, 0, w, h}, c);
    return engine::Texture::createWithSurface(std::move(s));
}

// A picture split into a left and a right half of two colours.
inline engine::Ptr<engine::Texture> halves(int w, int h, engine::Color4B left, engine::Color4B right) {
    engine::sdl::SurfacePtr s = engine::sdl::ImageLoader::createRgba(w, h);
    fill(s.get(), SDL_Rect{0, 0, w / 2, h}, left);
    fill(s.get(), SDL_Rect{w / 2, 0, w - w / 2, h}, right);
    return engine::Texture::createWithSurface(std::move(s));
}

inline bool near(engine::Color4B a, engine::Color4B b, int tolerance = 1) {
    auto d = [&](int x, int y) { return x - y <= tolerance && y - x <= tolerance; };
    return d(a.r, b.r) && d(a.g, b.g) && d(a.b, b.b);
}

} // namespace rendertest
