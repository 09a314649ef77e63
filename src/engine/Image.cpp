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

} // namespace engine
