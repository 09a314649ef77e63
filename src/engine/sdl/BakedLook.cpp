/*
 * Works on 32-bit RGBA pixels in memory: tints them in place, copies them with mirrors and quarter
 * turns, turns them by any angle, and scans for full alpha. The functions keep no state between
 * calls. Free-angle turning goes through a temporary software renderer, while the others read or
 * write the bytes directly and so need four bytes per pixel. Both kinds of turn leave the source
 * pixels alone and hand the caller a new surface.
 */
#include "engine/sdl/BakedLook.h"

#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/PointBounds.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace engine::sdl {
namespace {

// Rows lie pitch bytes apart, which can be more than w * 4. Widening y first keeps the product
// from overflowing int.
std::uint8_t* pixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<std::uint8_t*>(s.pixels) + static_cast<std::ptrdiff_t>(y) * s.pitch + x * 4;
}

} // namespace

void BakedLook::modulate(SDL_Surface& rgba, SDL_Color color) {
    // Same order as the bytes in memory. A factor of 255 leaves a byte as it was; 200 under a
    // factor of 128 gives 25600 / 255, cut to 100.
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
            // The mirrors are undone after the turn, since the picture is mirrored first. For a 3
            // x 2 picture with a quarter turn and a horizontal flip, output (0, 0) gives u = 0, v
            // = 1, then u = 2: the source's lower right pixel.
            if (acrossFlip)
                u = w - 1 - u;
            if (downFlip)
                v = h - 1 - v;
            to[x] = *reinterpret_cast<const Uint32*>(pixelAt(rgba, u, v));
        }
    }
    return out;
}

SurfacePtr BakedLook::turnBySdl(SDL_Surface& rgba, double angle, SDL_FPoint centre, SDL_RendererFlip flip,
                                bool smooth, SDL_Point& topLeft) {
    // The box around the turned corners, with a margin for SDL's own rounding of it.
    constexpr int kMargin = 2;
    const double radians = angle * M_PI / 180.0, c = std::cos(radians), s = std::sin(radians);
    const float w = static_cast<float>(rgba.w), h = static_cast<float>(rgba.h);
    PointBounds bounds;
    for (const SDL_FPoint& corner :
         {SDL_FPoint{0, 0}, SDL_FPoint{w, 0}, SDL_FPoint{0, h}, SDL_FPoint{w, h}}) {
        const double dx = corner.x - centre.x, dy = corner.y - centre.y;
        bounds.add(SDL_FPoint{static_cast<float>(centre.x + dx * c - dy * s),
                              static_cast<float>(centre.y + dx * s + dy * c)});
    }
    const SDL_Rect box = bounds.pixels();
    // With box.x at -2, left is -4 and the picture is drawn at x = 4, so nothing turned lands at a
    // negative position.
    const int left = box.x - kMargin, top = box.y - kMargin;
    SurfacePtr out = ImageLoader::createRgba(box.w + 2 * kMargin, box.h + 2 * kMargin);
    if (!out)
        return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(out.get());
    SDL_Texture* picture = renderer ? SDL_CreateTextureFromSurface(renderer, &rgba) : nullptr;
    // Without blending the turned pixels replace the clear ones as they are, alpha and all.
    const SDL_FRect at{static_cast<float>(-left), static_cast<float>(-top), static_cast<float>(rgba.w),
                       static_cast<float>(rgba.h)};
    // The first failure skips the remaining calls. SDL queues its draws, so the pixels are in the
    // surface only after the flush.
    const bool turned =
        picture && SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE) == 0 &&
        SDL_SetTextureScaleMode(picture, smooth ? SDL_ScaleModeLinear : SDL_ScaleModeNearest) == 0 &&
        SDL_RenderCopyExF(renderer, picture, nullptr, &at, angle, &centre, flip) == 0 &&
        SDL_RenderFlush(renderer) == 0;
    // The texture goes before its renderer, because destroying a renderer frees its textures too.
    if (picture)
        SDL_DestroyTexture(picture);
    if (renderer)
        SDL_DestroyRenderer(renderer);
    topLeft = SDL_Point{left, top};
    return turned ? std::move(out) : nullptr;
}

bool BakedLook::isOpaque(const SDL_Surface& rgba) {
    // Stops at the first pixel that is not opaque; a surface without pixels counts as opaque.
    for (int y = 0; y < rgba.h; ++y) {
        const std::uint8_t* p = pixelAt(rgba, 0, y);
        for (int x = 0; x < rgba.w; ++x)
            if (p[x * 4 + 3] != 255)
                return false;
    }
    return true;
}

} // namespace engine::sdl
