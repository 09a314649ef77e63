#include "engine/sdl/ScaledCopies.h"

#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/NativeTexture.h"

namespace engine::sdl {

SDL_Texture* ScaledCopies::find(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width,
                                int height) {
    const Key key{source.x, source.y, source.w, source.h, width, height};
    if (auto it = kept_.find(key); it != kept_.end())
        return it->second;
    if (kept_.size() >= kMostSizes)
        return nullptr;
    if (askedOnce_.insert(key).second) {
        if (askedOnce_.size() > kMostAsked)
            askedOnce_.clear();
        return nullptr;
    }
    SDL_Texture* made = make(renderer, texture, source, width, height);
    kept_[key] = made; // a failure is kept too, so that it is not tried every frame
    return made;
}

SDL_Texture* ScaledCopies::make(SDL_Renderer* renderer, Texture& texture, const SDL_Rect& source, int width,
                                int height) {
    const bool wasReleased = texture.pixelsReleased();
    SurfacePtr pixels = ImageLoader::view(texture.image());
    SurfacePtr stretched = ImageLoader::createRgba(width, height);
    SDL_Texture* made = nullptr;
    if (pixels && stretched && SDL_SoftStretchLinear(pixels.get(), &source, stretched.get(), nullptr) == 0)
        made = NativeTexture::fromSurface(renderer, stretched.get());
    pixels.reset();
    if (wasReleased)
        texture.releasePixels();
    return made;
}

void ScaledCopies::destroyAll() {
    for (auto& [key, made] : kept_) {
        if (made)
            SDL_DestroyTexture(made);
    }
    kept_.clear();
}

} // namespace engine::sdl
