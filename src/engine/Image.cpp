/*
 * Turns, recolours, stretches and cuts pictures in memory. A recipe that only mixes colours works
 * on the pixels it was given; one that changes the geometry wraps the source in a row reader and
 * lets RecipeStrips build the result. Stretching alone takes that same path through a recipe
 * holding just a size. Pictures without pixels pass through with only their size worked out.
 */
#include "engine/Image.h"

#include "engine/RecipeStrips.h"

#include <algorithm>
#include <string>
#include <utility>

namespace engine {

namespace {

// The rows of a picture in memory, for a recipe made of it.
class RowsOfImage : public ImageRows {
public:
    explicit RowsOfImage(const Image& image) : image_(image) {}
    int width() const override { return image_.width; }
    int height() const override { return image_.height; }
    bool next(std::uint8_t* rgba) override {
        if (next_ >= image_.height)
            return false;
        // Copies width * 4 bytes, so the caller's buffer must hold a full row.
        std::copy_n(image_.row(next_++), image_.pitch(), rgba);
        return true;
    }
    const std::string& error() const override { return error_; }

private:
    // A reference, not a copy: the picture must outlive this reader.
    const Image& image_;
    int next_ = 0;
    std::string error_;
};

} // namespace

Image quarterTurned(const Image& image, int turnsClockwise) {
    // The second modulo brings negative turns into 0 to 3: -1 gives 3, one turn anticlockwise.
    const int turns = ((turnsClockwise % 4) + 4) % 4;
    if (turns == 0)
        return image;
    const bool sideways = turns % 2 == 1;
    Image out(sideways ? image.height : image.width, sideways ? image.width : image.height,
              image.hasPixels());
    if (!image.hasPixels())
        return out;
    const int w = image.width, h = image.height;
    for (int y = 0; y < h; ++y) {
        const std::uint8_t* from = image.row(y);
        for (int x = 0; x < w; ++x) {
            // Where (x, y) of the picture lands, rows from the top.
            int nx = x, ny = y;
            // In a picture 3 wide and 2 high, one turn sends (0, 0) to (1, 0), the top right of
            // the 2 by 3 result.
            if (turns == 1)
                nx = h - 1 - y, ny = x;
            else if (turns == 2)
                nx = w - 1 - x, ny = h - 1 - y;
            else
                nx = y, ny = w - 1 - x;
            std::copy_n(from + x * 4, 4, out.row(ny) + nx * 4);
        }
    }
    return out;
}

Image mixedToward(Image image, ColorMix mix) {
    if (mix.amount == 0 || !image.hasPixels())
        return image;
    const int keep = 255 - mix.amount;
    const int add[3] = {mix.colour.r * mix.amount, mix.colour.g * mix.amount, mix.colour.b * mix.amount};
    // Adding 127 rounds to nearest. A channel of 100 mixed toward 255 by 51 gives (20400 + 13005 +
    // 127) / 255 = 131.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4)
        for (int c = 0; c < 3; ++c)
            image.pixels[i + c] =
                static_cast<std::uint8_t>((image.pixels[i + c] * keep + add[c] + 127) / 255);
    return image;
}

void blendBilinear(const std::uint8_t* const neighbours[4], double across, double down, std::uint8_t* out) {
    const double w[4] = {(1 - across) * (1 - down), across * (1 - down), (1 - across) * down, across * down};
    double alpha = 0, colour[3] = {0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        // Weighting by alpha keeps edges from darkening: opaque red halfway to a transparent pixel
        // stays red 255, with alpha 128.
        const double a = w[i] * neighbours[i][3];
        alpha += a;
        for (int c = 0; c < 3; ++c)
            colour[c] += a * neighbours[i][c];
    }
    // Dividing by the summed alpha restores straight colour; with no alpha at all the colour is 0,
    // which avoids dividing by zero.
    for (int c = 0; c < 3; ++c)
        out[c] = alpha > 0 ? static_cast<std::uint8_t>(std::clamp(colour[c] / alpha + 0.5, 0.0, 255.0)) : 0;
    out[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
}

Image stretched(const Image& image, int width, int height) {
    // A picture without pixels takes on a valid new size; an invalid or unchanged size returns the
    // picture as it is.
    if (width <= 0 || height <= 0 || !image.hasPixels() || (width == image.width && height == image.height))
        return width > 0 && height > 0 && !image.hasPixels() ? Image(width, height, false) : image;
    ImageRecipe stretch;
    stretch.width = width, stretch.height = height;
    return stretch.applyTo(image);
}

Image cutOut(Image image, PixelCut cut) {
    const int x0 = std::clamp(cut.x, 0, image.width), y0 = std::clamp(cut.y, 0, image.height);
    // Using x0 as the lower bound keeps the width from going negative. For a picture 100 wide, x
    // -10 and width 30 keep columns 0 to 19; a cut wholly outside gives an empty picture.
    const int x1 = std::clamp(cut.x + std::max(cut.width, 0), x0, image.width);
    const int y1 = std::clamp(cut.y + std::max(cut.height, 0), y0, image.height);
    if (!cut.any() || (x0 == 0 && y0 == 0 && x1 == image.width && y1 == image.height))
        return image;
    Image out(x1 - x0, y1 - y0, image.hasPixels());
    if (!out.hasPixels())
        return out;
    for (int y = y0; y < y1; ++y)
        std::copy_n(image.row(y) + x0 * 4, out.pitch(), out.row(y - y0));
    return out;
}

// Made in one pass as the rows are read: a background of several megabytes is held beside its final
// picture only, never beside a turned or stretched copy too.
Image ImageRecipe::applyTo(Image image) const {
    const bool stretches = width > 0 && height > 0 && (width != image.width || height != image.height);
    if (((quarterTurns % 4) + 4) % 4 == 0 && !stretches && !cut.any())
        return mixedToward(std::move(image), mix); // in place
    RowsOfImage rows(image);
    // There are no rows to read here, so RecipeStrips serves only to work out the final size.
    if (!image.hasPixels()) {
        const RecipeStrips size(*this, image.width, image.height);
        return Image(size.width(), size.height(), false);
    }
    Image made; // moved out: a conditional expression would copy the whole picture
    // A failed read gives an empty picture, which callers can detect with empty().
    if (!RecipeStrips::read(*this, rows, made, nullptr))
        return Image();
    return made;
}

} // namespace engine
