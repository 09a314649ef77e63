#include "engine/sdl/ScaledCopies.h"

#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/NativeTexture.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace engine::sdl {

const ScaledCopies::Stretched* ScaledCopies::find(SDL_Renderer* renderer, Texture& texture,
                                                  const SDL_Rect& source, int width, int height) {
    const Key key{source.x, source.y, source.w, source.h, width, height};
    if (auto it = kept_.find(key); it != kept_.end())
        return it->second.texture ? &it->second : nullptr;
    if (kept_.size() >= kMostSizes)
        return nullptr;
    if (askedOnce_.insert(key).second) {
        if (askedOnce_.size() > kMostAsked)
            askedOnce_.clear();
        return nullptr;
    }
    // A failure is kept too, so that it is not tried every frame.
    const Stretched& made = kept_[key] = make(renderer, texture, source, width, height);
    return made.texture ? &made : nullptr;
}

ScaledCopies::Stretched ScaledCopies::make(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source,
                                           int width, int height) {
    const bool wasReleased = texture.pixelsReleased();
    SurfacePtr pixels = ImageLoader::view(texture.image());
    SurfacePtr stretched = ImageLoader::createRgba(width, height);
    Stretched made;
    if (pixels && stretched && SDL_SoftStretchLinear(pixels.get(), &source, stretched.get(), nullptr) == 0) {
        made.texture = NativeTexture::fromSurface(renderer, stretched.get());
        made.visible = visibleParts(*stretched);
    }
    pixels.reset();
    if (wasReleased)
        texture.releasePixels();
    return made;
}

std::vector<SDL_Rect> ScaledCopies::visibleParts(const SDL_Surface& rgba) {
    std::vector<SDL_Rect> parts;
    for (int top = 0; top < rgba.h; top += kBandRows) {
        const int rows = std::min(kBandRows, rgba.h - top);
        int left = rgba.w, right = 0;
        for (int y = top; y < top + rows; ++y) {
            const auto* row =
                static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<std::ptrdiff_t>(y) * rgba.pitch;
            int x = 0;
            while (x < left && row[x * 4 + 3] == 0)
                ++x;
            left = std::min(left, x);
            x = rgba.w;
            while (x > right && row[(x - 1) * 4 + 3] == 0)
                --x;
            right = std::max(right, x);
        }
        if (left >= right)
            continue;
        // A band with the columns of the one above grows it instead of adding a blit.
        if (!parts.empty() && parts.back().x == left && parts.back().w == right - left &&
            parts.back().y + parts.back().h == top)
            parts.back().h += rows;
        else
            parts.push_back(SDL_Rect{left, top, right - left, rows});
    }
    return parts;
}

void ScaledCopies::destroyAll() {
    for (auto& [key, made] : kept_) {
        if (made.texture)
            SDL_DestroyTexture(made.texture);
    }
    kept_.clear();
}

} // namespace engine::sdl
