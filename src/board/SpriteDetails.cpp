#include "board/SpriteDetails.h"

#include <bit>
#include <cstdint>
#include <functional>
#include <string_view>

namespace {

// 0.0 and -0.0 compare equal, so they must hash alike.
std::uint32_t FloatBits(float v) {
    return v == 0.0f ? 0u : std::bit_cast<std::uint32_t>(v);
}

std::size_t Mix(std::size_t seed, std::size_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

} // namespace

SpriteDetails::SpriteDetails(const MyPath* flow_, float x_, float y_, float rotation_, std::string imageName_,
                             int colour_, int label_)
    : flow(flow_), x(x_), y(y_), rotation(rotation_), imageName(std::move(imageName_)), colour(colour_),
      label(label_) {}

std::unique_ptr<SpriteDetails> SpriteDetails::Clone() const {
    return std::make_unique<SpriteDetails>(*this);
}

bool SpriteDetails::CompareSprite(const SpriteDetails& a, const SpriteDetails& b) {
    return a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.colour == b.colour &&
           a.label == b.label && a.imageName == b.imageName;
}

std::size_t SpriteDetails::Hash() const {
    std::size_t h = std::hash<std::string_view>()(imageName);
    h = Mix(h, (static_cast<std::size_t>(FloatBits(x)) << 32) | FloatBits(y));
    h = Mix(h, FloatBits(rotation));
    h = Mix(h, (static_cast<std::size_t>(static_cast<std::uint32_t>(colour)) << 32) |
                   static_cast<std::uint32_t>(label));
    return h;
}
