#include "engine/Texture.h"

#include <algorithm>

namespace engine {

Ptr<Texture> Texture::createWithImage(Image rgba) {
    if (rgba.empty())
        return nullptr;
    return Ptr<Texture>(new Texture(std::move(rgba)));
}

Ptr<Texture> Texture::createBlank(int width, int height) {
    if (width <= 0 || height <= 0 || width > kMaxBlankSide || height > kMaxBlankSide)
        return nullptr;
    return createWithImage(Image(width, height)); // zeroed: transparent black
}

Texture::Texture(Image rgba) : image_(std::move(rgba)) {}

Texture::~Texture() = default;

void Texture::replaceImage(Image rgba) {
    if (rgba.empty())
        return;
    dropUploads();
    image_ = std::move(rgba);
}

bool Texture::readPixel(int x, int y, uint8_t rgba[4]) const {
    if (!image_.hasPixels() || x < 0 || y < 0 || x >= image_.width || y >= image_.height)
        return false;
    std::copy_n(image_.row(y) + x * 4, 4, rgba);
    return true;
}

std::uint64_t Texture::Upload::newOwnerId() {
    static std::uint64_t next = 1;
    return next++;
}

} // namespace engine
