#pragma once

#include "engine/Color.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine {

// A picture in memory: 32-bit RGBA (bytes R, G, B, A), straight alpha, rows from the top, no padding.
// A backend without pixels (the null backend) may give only the size: pixels is then empty.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;

    Image() = default;
    Image(int w, int h, bool withPixels = true)
        : width(w), height(h),
          pixels(withPixels && w > 0 && h > 0 ? static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4
                                              : 0) {}

    bool empty() const { return width <= 0 || height <= 0; }
    bool hasPixels() const { return !empty() && pixels.size() == byteSize(); }
    int pitch() const { return width * 4; }
    std::size_t byteSize() const {
        return empty() ? 0 : static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    }
    std::uint8_t* row(int y) { return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch(); }
    const std::uint8_t* row(int y) const { return pixels.data() + static_cast<std::ptrdiff_t>(y) * pitch(); }
};

// A picture's colours moved toward one colour by amount / 255, alpha kept: what a uniform veil of that
// colour and opacity drawn over the picture makes of it, baked in once instead of blended every frame.
struct ColorMix {
    Color3B colour;
    std::uint8_t amount = 0; // 0: no mix
    bool operator==(const ColorMix&) const = default;
};
Image mixedToward(Image image, ColorMix mix);

// The picture stretched to width x height with bilinear filtering, sampled at pixel centres as a
// scaled draw samples it (colours weighted by alpha, so transparent pixels lend no colour).
Image stretched(const Image& image, int width, int height);
// One pixel of such a stretch: the four neighbouring pixels (top left, top right, bottom left,
// bottom right) mixed by how far past the top left the sample lies (0 to 1 across, down).
void blendBilinear(const std::uint8_t* const neighbours[4], double across, double down, std::uint8_t* out);

// A rectangle of a picture's pixels, rows from the top; none while width or height is 0.
struct PixelCut {
    int x = 0, y = 0, width = 0, height = 0;
    bool any() const { return width > 0 && height > 0; }
    bool operator==(const PixelCut&) const = default;
};

// The part of the picture inside cut (clipped to the picture; the picture itself where nothing of it
// is cut away or cut is none).
Image cutOut(Image image, PixelCut cut);

// What is made of a picture as it loads, in this order: quarter turns clockwise, a stretch to a size
// (none while width or height is 0), a cut to the part that is shown, a mix toward a colour.
struct ImageRecipe {
    int quarterTurns = 0;
    int width = 0, height = 0;
    PixelCut cut{};
    ColorMix mix;
    bool operator==(const ImageRecipe&) const = default;
    Image applyTo(Image image) const;
};

// The picture turned by a number of quarter turns clockwise as it is seen (any whole number; a
// picture without pixels keeps none and gets the turned size).
Image quarterTurned(const Image& image, int turnsClockwise);

} // namespace engine
