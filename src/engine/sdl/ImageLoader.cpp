#include "engine/sdl/ImageLoader.h"

#include <SDL_image.h>
#include <algorithm>
#include <cstdint>

namespace engine::sdl {
namespace {

template <typename Fn> void forEachPixel(SDL_Surface* s, Fn fn) {
    if (!s)
        return;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        auto* row = static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch;
        for (int x = 0; x < s->w; ++x)
            fn(row + x * 4);
    }
    SDL_UnlockSurface(s);
}

uint8_t mulDiv255(unsigned a, unsigned b) {
    return static_cast<uint8_t>((a * b + 127) / 255);
}

} // namespace

SurfacePtr ImageLoader::createRgba(int width, int height) {
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32));
}

SurfacePtr ImageLoader::toRgba(SDL_Surface* surface) {
    if (!surface)
        return nullptr;
    SurfacePtr out(SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0));
    if (out)
        SDL_SetSurfaceBlendMode(out.get(), SDL_BLENDMODE_NONE);
    return out;
}

SurfacePtr ImageLoader::load(const std::string& path, std::string* error) {
    SurfacePtr raw(IMG_Load(path.c_str()));
    if (!raw) {
        if (error)
            *error = IMG_GetError();
        return nullptr;
    }
    SurfacePtr rgba = toRgba(raw.get());
    if (!rgba && error)
        *error = SDL_GetError();
    return rgba;
}

void ImageLoader::premultiply(SDL_Surface* rgba) {
    forEachPixel(rgba, [](uint8_t* p) {
        for (int c = 0; c < 3; ++c)
            p[c] = mulDiv255(p[c], p[3]);
    });
}

void ImageLoader::unpremultiply(SDL_Surface* rgba) {
    forEachPixel(rgba, [](uint8_t* p) {
        unsigned a = p[3];
        for (int c = 0; c < 3; ++c)
            p[c] = a == 0 ? 0 : static_cast<uint8_t>(std::min(255u, (p[c] * 255u + a / 2) / a));
    });
}

SurfacePtr ImageLoader::lightenSource(SDL_Surface* rgba) {
    SurfacePtr copy = toRgba(rgba);
    premultiply(copy.get());
    forEachPixel(copy.get(), [](uint8_t* p) { p[3] = 255; });
    return copy;
}

bool ImageLoader::savePng(SDL_Surface* surface, const std::string& path, std::string* error) {
    if (!surface || IMG_SavePNG(surface, path.c_str()) != 0) {
        if (error)
            *error = surface ? IMG_GetError() : "no picture";
        return false;
    }
    return true;
}

} // namespace engine::sdl
