#include "engine/Image.h"

#include <algorithm>
#include <utility>

namespace engine {

Image quarterTurned(const Image& image, int turnsClockwise) {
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

Image stretched(const Image& image, int width, int height) {
    if (width <= 0 || height <= 0 || !image.hasPixels() || (width == image.width && height == image.height))
        return width > 0 && height > 0 && !image.hasPixels() ? Image(width, height, false) : image;
    Image out(width, height);
    const double fx = static_cast<double>(image.width) / width,
                 fy = static_cast<double>(image.height) / height;
    auto clampTo = [](int v, int most) { return std::clamp(v, 0, most); };
    for (int y = 0; y < height; ++y) {
        const double sy = std::max(0.0, (y + 0.5) * fy - 0.5);
        const int y0 = clampTo(static_cast<int>(sy), image.height - 1),
                  y1 = clampTo(y0 + 1, image.height - 1);
        const double wy = sy - y0;
        for (int x = 0; x < width; ++x) {
            const double sx = std::max(0.0, (x + 0.5) * fx - 0.5);
            const int x0 = clampTo(static_cast<int>(sx), image.width - 1),
                      x1 = clampTo(x0 + 1, image.width - 1);
            const double wx = sx - x0;
            const std::uint8_t* p[4] = {image.row(y0) + x0 * 4, image.row(y0) + x1 * 4,
                                        image.row(y1) + x0 * 4, image.row(y1) + x1 * 4};
            const double w[4] = {(1 - wx) * (1 - wy), wx * (1 - wy), (1 - wx) * wy, wx * wy};
            double alpha = 0, colour[3] = {0, 0, 0};
            for (int i = 0; i < 4; ++i) {
                const double a = w[i] * p[i][3];
                alpha += a;
                for (int c = 0; c < 3; ++c)
                    colour[c] += a * p[i][c];
            }
            std::uint8_t* o = out.row(y) + x * 4;
            for (int c = 0; c < 3; ++c)
                o[c] = alpha > 0 ? static_cast<std::uint8_t>(std::clamp(colour[c] / alpha + 0.5, 0.0, 255.0))
                                 : 0;
            o[3] = static_cast<std::uint8_t>(std::clamp(alpha + 0.5, 0.0, 255.0));
        }
    }
    return out;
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
    // Each step's picture replaces the one before as soon as it is made: a background of several
    // megabytes is held twice at most on its way, not once for every step.
    if (((quarterTurns % 4) + 4) % 4 != 0)
        image = quarterTurned(image, quarterTurns);
    if (width > 0 && height > 0 && (width != image.width || height != image.height))
        image = stretched(image, width, height);
    if (cut.any())
        image = cutOut(std::move(image), cut);
    return mixedToward(std::move(image), mix);
}

} // namespace engine
