#include "engine/sdl/BakedLook.h"

#include "engine/sdl/ImageLoader.h"

#include <cstddef>
#include <cstdint>

namespace engine::sdl {
namespace {

std::uint8_t* pixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4;
}

} // namespace

void BakedLook::modulate(SDL_Surface& rgba, SDL_Color color) {
    const Uint8 factor[4] = {color.r, color.g, color.b, color.a};
    for (int y = 0; y < rgba.h; ++y) {
        std::uint8_t* p = pixelAt(rgba, 0, y);
        for (int x = 0; x < rgba.w; ++x, p += 4)
            for (int c = 0; c < 4; ++c)
                p[c] = static_cast<std::uint8_t>(p[c] * factor[c] / 255); // SDL's blitters truncate
    }
}

SurfacePtr BakedLook::turn(const SDL_Surface& rgba, bool quarterTurn, SDL_RendererFlip flip) {
    if (!quarterTurn && flip == SDL_FLIP_NONE)
        return nullptr;
    const int w = rgba.w, h = rgba.h;
    SurfacePtr out = quarterTurn ? ImageLoader::createRgba(h, w) : ImageLoader::createRgba(w, h);
    if (!out)
        return nullptr;
    const bool acrossFlip = (flip & SDL_FLIP_HORIZONTAL) != 0, downFlip = (flip & SDL_FLIP_VERTICAL) != 0;
    for (int y = 0; y < out->h; ++y) {
        auto* to = reinterpret_cast<Uint32*>(pixelAt(*out, 0, y));
        for (int x = 0; x < out->w; ++x) {
            // Clockwise: the turned picture's column x is the mirrored one's row h - 1 - x.
            int u = quarterTurn ? y : x, v = quarterTurn ? h - 1 - x : y;
            if (acrossFlip)
                u = w - 1 - u;
            if (downFlip)
                v = h - 1 - v;
            to[x] = *reinterpret_cast<const Uint32*>(pixelAt(rgba, u, v));
        }
    }
    return out;
}

bool BakedLook::isOpaque(const SDL_Surface& rgba) {
    for (int y = 0; y < rgba.h; ++y) {
        const std::uint8_t* p = pixelAt(rgba, 0, y);
        for (int x = 0; x < rgba.w; ++x)
            if (p[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

} // namespace engine::sdl
