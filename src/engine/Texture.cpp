#include "engine/Texture.h"

#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

Ptr<Texture> Texture::createWithSurface(sdl::SurfacePtr rgba) {
    if (!rgba)
        return nullptr;
    return Ptr<Texture>(new Texture(std::move(rgba)));
}

Ptr<Texture> Texture::createBlank(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxBlankSide || height > kMaxBlankSide)
        return nullptr;
    sdl::SurfacePtr s = sdl::ImageLoader::createRgba(width, height);
    if (!s)
        return nullptr;
    SDL_FillRect(s.get(), nullptr, 0);
    return createWithSurface(std::move(s));
}

Texture::Texture(sdl::SurfacePtr rgba) : surface_(std::move(rgba)) {
    width_ = surface_->w;
    height_ = surface_->h;
}

Texture::~Texture() {
    dropUploads();
}

void Texture::replaceSurface(sdl::SurfacePtr rgba) {
    if (!rgba)
        return;
    dropUploads();
    surface_ = std::move(rgba);
    width_ = surface_->w;
    height_ = surface_->h;
}

void Texture::dropUploads() {
    sdl::SdlRenderer::releaseUpload(upload_);
    upload_ = Upload{};
}

bool Texture::readPixel(int x, int y, uint8_t rgba[4]) const {
    if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_)
        return false;
    const auto* row =
        static_cast<const uint8_t*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
    for (int c = 0; c < 4; ++c)
        rgba[c] = row[x * 4 + c];
    return true;
}

} // namespace engine
