#include "engine/Image.h"

#include <algorithm>
#include <utility>

namespace engine {

namespace {

int wholeTurns(int turnsClockwise) {
    return ((turnsClockwise % 4) + 4) % 4;
}

// A picture as it is seen after quarter turns clockwise, read where it lies: a stretch samples the
// turned picture without a turned copy of it being made first.
class TurnedPixels {
public:
    TurnedPixels(const Image& image, int turnsClockwise)
        : image_(image), turns_(wholeTurns(turnsClockwise)) {}
    int width() const { return turns_ % 2 == 1 ? image_.height : image_.width; }
    int height() const { return turns_ % 2 == 1 ? image_.width : image_.height; }
    // Pixel (x, y) of the turned picture, rows from the top: where it was before the turn.
    const std::uint8_t* at(int x, int y) const {
        const int w = image_.width, h = image_.height;
        switch (turns_) {
        case 1:
            return image_.row(h - 1 - x) + y * 4;
        case 2:
            return image_.row(h - 1 - y) + (w - 1 - x) * 4;
        case 3:
            return image_.row(x) + (w - 1 - y) * 4;
        default:
            return image_.row(y) + x * 4;
        }
    }

private:
    const Image& image_;
    int turns_;
};

// Bilinear stretch of a picture as seen (turned or not) to width x height, pixels present.
Image stretchedFrom(const TurnedPixels& source, int width, int height) {
    Image out(width, height);
    const int sourceWidth = source.width(), sourceHeight = source.height();
    const double fx = static_cast<double>(sourceWidth) / width,
                 fy = static_cast<double>(sourceHeight) / height;
    auto clampTo = [](int v, int most) { return std::clamp(v, 0, most); };
    for (int y = 0; y < height; ++y) {
        const double sy = std::max(0.0, (y + 0.5) * fy - 0.5);
        const int y0 = clampTo(static_cast<int>(sy), sourceHeight - 1),
                  y1 = clampTo(y0 + 1, sourceHeight - 1);
        const double wy = sy - y0;
        for (int x = 0; x < width; ++x) {
            const double sx = std::max(0.0, (x + 0.5) * fx - 0.5);
            const int x0 = clampTo(static_cast<int>(sx), sourceWidth - 1),
                      x1 = clampTo(x0 + 1, sourceWidth - 1);
            const double wx = sx - x0;
            const std::uint8_t* p[4] = {source.at(x0, y0), source.at(x1, y0), source.at(x0, y1),
                                        source.at(x1, y1)};
            blendBilinear(p, wx, wy, out.row(y) + x * 4);
        }
    }
    return out;
}

} // namespace

Image quarterTurned(const Image& image, int turnsClockwise) {
    const int turns = wholeTurns(turnsClockwise);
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
        const double a = w[i] * neighbours[i][3];
        alpha += a;
        for (int c = 0; c < 3; ++c)
            colour[c] += a * neighbours[i][c];
    }
    for (int c = 0; c < 3; ++c)
        out[c] = alpha > 0 ? static_cast<std::uint8_t>(std::clamp(colour[c] / alpha + 0.5, 0.0, 255.0)) : 0;
    out[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
}

Image stretched(const Image& image, int width, int height) {
    if (width <= 0 || height <= 0 || !image.hasPixels() || (width == image.width && height == image.height))
        return width > 0 && height > 0 && !image.hasPixels() ? Image(width, height, false) : image;
    return stretchedFrom(TurnedPixels(image, 0), width, height);
}

Image cutOut(Image image, PixelCut cut) {
    const int x0 = std::clamp(cut.x, 0, image.width), y0 = std::clamp(cut.y, 0, image.height);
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

Image ImageRecipe::applyTo(Image image) const {
    // The turn and the stretch are one pass where both are asked for: a background of several
    // megabytes is then held beside its final picture only, never beside a turned copy too.
    const TurnedPixels turned(image, quarterTurns);
    const bool stretching = width > 0 && height > 0 && (width != turned.width() || height != turned.height());
    if (stretching && image.hasPixels())
        image = stretchedFrom(turned, width, height);
    else if (stretching)
        image = Image(width, height, false);
    else if (wholeTurns(quarterTurns) != 0)
        image = quarterTurned(image, quarterTurns);
    if (cut.any())
        image = cutOut(std::move(image), cut);
    return mixedToward(std::move(image), mix);
}

} // namespace engine
