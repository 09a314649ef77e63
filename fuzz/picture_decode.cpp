// Feeds arbitrary bytes, as a picture file, to the PNG and JPEG decoders. A picture they accept has
// the size its header claims and every pixel of it; one they refuse says why. A PNG read row by row
// gives the whole decode's pixels, or fails with a reason where the whole decode fails too. Nothing is
// read outside a buffer on the way (the sanitizers watch the decoders' own error paths too).
#include "engine/ImageHeader.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/PngRows.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

// SDL_image reads the JPEGs libjpeg-turbo's rows do not, and on some damaged ones loses 16 bytes
// through SDL (2.6.3), found with its own stack frames unwound away: SDL's leaks are not the
// decoders' here (this target calls SDL only through SDL_image).
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libSDL2\n";
}

// The rows of a PNG they are read for against the whole decode of it (`read`, into `whole`).
static void compareRows(const std::string& path, bool read, const engine::Image& whole) {
    std::unique_ptr<engine::sdl::PngRows> rows = engine::sdl::PngRows::open(path, nullptr);
    if (!rows)
        return;
    engine::Image byRows(rows->width(), rows->height());
    for (int y = 0; y < byRows.height; ++y)
        if (!rows->next(byRows.row(y))) {
            if (read || rows->error().empty())
                std::abort();
            return;
        }
    if (!read || byRows.width != whole.width || byRows.height != whole.height ||
        byRows.pixels != whole.pixels)
        std::abort();
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::string path = "/tmp/veloop_fuzz_picture_" + std::to_string(getpid());
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    // Kept small so that a header claiming a large picture is refused, not decoded into a gigabyte.
    constexpr int kLargestSide = 1024;
    engine::Image image;
    std::string error;
    const bool read = engine::sdl::ImageLoader::loadImage(path, image, &error, kLargestSide);
    engine::ImageHeader::Size claimed;
    const bool sized = engine::ImageHeader::readSize(path, claimed, nullptr);
    if (engine::ImageHeader::check(path, kLargestSide, claimed, nullptr))
        compareRows(path, read, image);
    std::remove(path.c_str());
    if (!read) {
        if (error.empty())
            std::abort();
        return 0;
    }
    if (!sized || image.width != claimed.width || image.height != claimed.height || !image.hasPixels())
        std::abort();
    return 0;
}
