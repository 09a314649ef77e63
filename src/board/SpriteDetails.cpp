/*
 * Compares and hashes sprite descriptions. Hash folds in the same fields CompareSprite checks, and
 * both leave out flow; a field added to one must be weighed for the other, or equal descriptions
 * could hash apart.
 */
#include "board/SpriteDetails.h"

#include <cstring>

namespace {

// 0.0 and -0.0 compare equal, so they must hash alike.
std::uint32_t FloatBits(float v) {
    if (v == 0.0f)
        return 0u;
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return bits;
}

// FNV-1a: the same value on every target, where std::hash of a string differs between libraries.
std::uint64_t NameHash(const std::string& name) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    // Unsigned, since a signed char above 127 would extend its sign into the upper bits and change
    // the hash between targets.
    for (unsigned char c : name) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    return h;
}

// Depends on the order of calls, so reordering the steps in Hash changes its values.
std::uint64_t Mix(std::uint64_t seed, std::uint64_t value) {
    return seed ^ (value + 0x9e3779b97f4a7c15ull + (seed << 6) + (seed >> 2));
}

} // namespace

SpriteDetails::SpriteDetails(const MyPath* flow_, float x_, float y_, float rotation_, std::string imageName_,
                             int colour_, int label_)
    : flow(flow_), x(x_), y(y_), rotation(rotation_), imageName(std::move(imageName_)), colour(colour_),
      label(label_) {}

// The copy points to the same flow, which a description does not own.
std::unique_ptr<SpriteDetails> SpriteDetails::Clone() const {
    return std::make_unique<SpriteDetails>(*this);
}

bool SpriteDetails::CompareSprite(const SpriteDetails& a, const SpriteDetails& b) {
    return a.x == b.x && a.y == b.y && a.rotation == b.rotation && a.colour == b.colour &&
           a.label == b.label && a.imageName == b.imageName;
}

std::uint64_t SpriteDetails::Hash() const {
    std::uint64_t h = NameHash(imageName);
    h = Mix(h, (static_cast<std::uint64_t>(FloatBits(x)) << 32) | FloatBits(y));
    h = Mix(h, FloatBits(rotation));
    // The label passes through 32 bits first: widened directly, -1 would set the upper half as
    // well and wipe out the colour.
    h = Mix(h, (static_cast<std::uint64_t>(static_cast<std::uint32_t>(colour)) << 32) |
                   static_cast<std::uint32_t>(label));
    return h;
}
