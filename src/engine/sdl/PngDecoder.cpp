#include "engine/sdl/PngDecoder.h"

#include <png.h>
#include <utility>

namespace engine::sdl {

bool PngDecoder::decode(const std::string& path, const ImageHeader::Size& claimed, Image& out,
                        std::string* error) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    auto fail = [&](std::string why) {
        png_image_free(&png);
        if (error)
            *error = std::move(why);
        return false;
    };
    if (!png_image_begin_read_from_file(&png, path.c_str()))
        return fail(png.message);
    // The buffer is sized from the header that was checked; a file that changed since is not trusted.
    if (static_cast<long long>(png.width) != claimed.width ||
        static_cast<long long>(png.height) != claimed.height)
        return fail("the picture's size changed while it was read");
    png.format = PNG_FORMAT_RGBA;
    Image decoded(claimed.width, claimed.height);
    if (!png_image_finish_read(&png, nullptr, decoded.pixels.data(), 0, nullptr))
        return fail(png.message);
    out = std::move(decoded);
    return true;
}

} // namespace engine::sdl
