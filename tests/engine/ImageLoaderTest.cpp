#include "../support/EngineHarness.h"

#include "engine/Backend.h"
#include "engine/Image.h"
#include "engine/ImageHeader.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageLoader.h"
#include "engine/sdl/PngRows.h"

#include <SDL_image.h>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <png.h>
#include <string>
#include <vector>

namespace {

const std::string kTinyPng = std::string(VELOOP_SOURCE_DIR) + "/tests/engine/fixtures/tiny.png";

std::string bytesOf(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string writeBytes(const std::string& bytes, const std::string& name) {
    const std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

// The fixture's bytes with the header's size replaced: a real, small PNG that lies about its size.
std::string pngClaiming(std::uint32_t width, std::uint32_t height, const std::string& name) {
    std::string bytes = bytesOf(kTinyPng);
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    return writeBytes(bytes, name);
}

} // namespace

TEST(ImageLoader, APictureClaimingMoreThanATextureCanHoldIsRefusedBeforeDecoding) {
    testsupport::EngineHarness harness;
    engine::Image image;
    std::string error;
    // Decoded, this would ask for 14 GB.
    std::string hostile = pngClaiming(60000, 60000, "hostile.png");
    EXPECT_FALSE(engine::sdl::ImageLoader::loadImage(hostile, image, &error));
    EXPECT_EQ(error, "the picture claims 60000 x 60000 pixels, more than 16384 a side");
    EXPECT_FALSE(engine::sdl::ImageLoader::load(pngClaiming(0x7fffffff, 1, "widest.png"), &error));

    // The renderer's own limit is smaller than the fixed cap: it wins.
    EXPECT_FALSE(engine::sdl::ImageLoader::loadImage(kTinyPng, image, &error, 8));
    EXPECT_EQ(error, "the picture claims 16 x 8 pixels, more than 8 a side");
    EXPECT_TRUE(engine::sdl::ImageLoader::loadImage(kTinyPng, image, &error, 16)) << error;
    EXPECT_EQ(image.width, 16);

    // Through the game's path: the picture is missing and the reason is logged.
    EXPECT_FALSE(engine::Sprite::create(hostile));
    EXPECT_TRUE(harness.logContains("more than 16384 a side"));
    engine::TextureCache::instance().removeAllTextures();
}

namespace {

// Colours and alpha that change from pixel to pixel, so that any channel or row out of place shows.
engine::sdl::SurfacePtr patternSurface(int width, int height) {
    engine::sdl::SurfacePtr surface = engine::sdl::ImageLoader::createRgba(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            auto* p = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 9);
            p[1] = static_cast<std::uint8_t>(y * 13);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 5);
            p[3] = static_cast<std::uint8_t>(x * 31 + y * 7);
        }
    return surface;
}

// What SDL_image makes of the file, in the same RGBA form.
engine::Image sdlImageDecode(const std::string& path) {
    engine::sdl::SurfacePtr raw(IMG_Load(path.c_str()));
    return engine::sdl::ImageLoader::toImage(raw.get());
}

} // namespace

// The pictures are decoded straight into their buffers; the pixels are SDL_image's to the byte: a PNG
// with alpha, a shipped font page, the shipped photograph background and a JPEG whose sides end in
// part of a block.
TEST(ImageLoader, DecodesThePixelsSdlImageDecodes) {
    testsupport::EngineHarness harness;
    const std::string alphaPng = ::testing::TempDir() + "pattern.png";
    ASSERT_TRUE(engine::sdl::ImageLoader::savePng(patternSurface(37, 23).get(), alphaPng, nullptr));
    const std::string oddJpeg = ::testing::TempDir() + "pattern.jpg";
    ASSERT_EQ(IMG_SaveJPG(patternSurface(37, 23).get(), oddJpeg.c_str(), 90), 0) << IMG_GetError();
    const std::string assets = VELOOP_ASSETS_DIR;
    for (const std::string& path : {alphaPng, assets + "/fonts/amaranth_regular_shadow.png",
                                    assets + "/gfx_hd/background.jpg", oddJpeg}) {
        engine::Image ours;
        std::string error;
        ASSERT_TRUE(engine::sdl::ImageLoader::loadImage(path, ours, &error)) << path << ": " << error;
        const engine::Image theirs = sdlImageDecode(path);
        ASSERT_FALSE(theirs.empty()) << path;
        EXPECT_EQ(ours.width, theirs.width) << path;
        EXPECT_EQ(ours.height, theirs.height) << path;
        EXPECT_TRUE(ours.pixels == theirs.pixels) << path;
    }
}

// A file damaged or cut short after a header that reads is refused with the decoder's reason, and the
// picture it was to replace is kept.
TEST(ImageLoader, ADamagedOrCutShortPictureIsRefusedWithAReason) {
    testsupport::EngineHarness harness;
    const std::string png = bytesOf(kTinyPng);
    const std::string jpeg = bytesOf(std::string(VELOOP_ASSETS_DIR) + "/gfx_sd/background.jpg");
    ASSERT_GT(png.size(), 60u);
    ASSERT_GT(jpeg.size(), 1000u);
    std::string flipped = png;
    const std::size_t idat = flipped.find("IDAT");
    ASSERT_NE(idat, std::string::npos);
    flipped[idat + 6] = static_cast<char>(flipped[idat + 6] ^ 0x5a);
    const struct {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"cut_half.png", png.substr(0, png.size() / 2)},
        {"cut_at_data.png", png.substr(0, idat + 8)},
        {"flipped.png", flipped},
        {"cut_half.jpg", jpeg.substr(0, jpeg.size() / 2)},
        {"cut_early.jpg", jpeg.substr(0, 700)},
    };
    for (const auto& c : cases) {
        engine::Image image(2, 2);
        image.pixels[0] = 77;
        std::string error;
        EXPECT_FALSE(engine::sdl::ImageLoader::loadImage(writeBytes(c.bytes, c.name), image, &error))
            << c.name;
        EXPECT_FALSE(error.empty()) << c.name;
        EXPECT_EQ(image.width, 2) << c.name;
        EXPECT_EQ(image.pixels[0], 77) << c.name;
    }
}

// A PNG wanted in strips (a font page, of which a few glyphs are packed) is read row by row and never
// held whole: the rows give the whole decode's pixels, for every kind of file the rows read and those
// they leave to the whole decode, and a damaged file is clearly refused.

namespace {

// Samples that change from pixel to pixel, so that a channel or row out of place shows; a colour map
// picture takes its indices from the same pattern.
std::vector<std::uint8_t> patternSamples(int width, int height, int channels, int levels) {
    std::vector<std::uint8_t> samples(static_cast<std::size_t>(width * height * channels));
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            for (int c = 0; c < channels; ++c)
                samples[static_cast<std::size_t>((y * width + x) * channels + c)] =
                    static_cast<std::uint8_t>((x * (9 + c * 4) + y * (13 - c * 3) + (x ^ y) * c) % levels);
    return samples;
}

// A PNG written by libpng's own writer in the given format (PNG_FORMAT_...), its path.
std::string writePng(const std::string& name, png_uint_32 format, int colours = 0) {
    png_image png{};
    png.version = PNG_IMAGE_VERSION;
    png.width = 37;
    png.height = 23;
    png.format = format;
    const int channels = static_cast<int>(PNG_IMAGE_SAMPLE_CHANNELS(format));
    std::vector<std::uint8_t> samples = patternSamples(37, 23, channels, colours ? colours : 256);
    std::vector<std::uint8_t> map;
    if (format & PNG_FORMAT_FLAG_LINEAR) { // sixteen bits a sample
        std::vector<std::uint16_t> wide(samples.begin(), samples.end());
        for (std::uint16_t& s : wide)
            s = static_cast<std::uint16_t>(s * 257 + 3);
        samples.assign(reinterpret_cast<std::uint8_t*>(wide.data()),
                       reinterpret_cast<std::uint8_t*>(wide.data() + wide.size()));
    }
    if (format & PNG_FORMAT_FLAG_COLORMAP) {
        png.colormap_entries = static_cast<png_uint_32>(colours);
        map = patternSamples(colours, 1, 4, 256);
        for (int i = 0; i < colours; ++i)
            map[static_cast<std::size_t>(i * 4 + 3)] = static_cast<std::uint8_t>(i % 3 == 0 ? 0 : 255 - i);
    }
    const std::string path = ::testing::TempDir() + name;
    EXPECT_TRUE(
        png_image_write_to_file(&png, path.c_str(), 0, samples.data(), 0, map.empty() ? nullptr : map.data()))
        << name << ": " << png.message;
    return path;
}

// The file handed over in strips of a few rows, put together again.
bool stripsOf(const std::string& path, engine::Image& out, std::string* error) {
    engine::ImageHeader::Size size;
    if (!engine::ImageHeader::readSize(path, size, error))
        return false;
    engine::Image whole(size.width, size.height);
    const bool read = engine::Backend::current().decodeImageStrips(
        path, engine::ImageRecipe{}, 5,
        [&](const engine::Image& strip, int x, int y) {
            for (int row = 0; row < strip.height; ++row)
                std::copy_n(strip.row(row), strip.pitch(), whole.row(y + row) + x * 4);
        },
        error);
    if (read)
        out = std::move(whole);
    return read;
}

} // namespace

// Every kind of PNG comes out of its strips as the whole decode makes it, to the byte; the kinds whose
// rows would come out otherwise (here sixteen bits at a linear gamma) are left to the whole decode.
TEST(PngRows, GiveThePixelsOfTheWholeDecode) {
    testsupport::EngineHarness harness;
    const struct {
        std::string path;
        bool byRows;
    } cases[] = {
        {writePng("rgba.png", PNG_FORMAT_RGBA), true},
        {writePng("rgb.png", PNG_FORMAT_RGB), true},
        {writePng("gray.png", PNG_FORMAT_GRAY), true},
        {writePng("gray_alpha.png", PNG_FORMAT_GA), true},
        {writePng("palette.png", PNG_FORMAT_RGBA_COLORMAP, 200), true},
        {writePng("palette_4bit.png", PNG_FORMAT_RGBA_COLORMAP, 11), true},
        {writePng("sixteen.png", PNG_FORMAT_LINEAR_RGB_ALPHA), false},
        {std::string(VELOOP_ASSETS_DIR) + "/fonts/amaranth_regular_shadow.png", true},
        {std::string(VELOOP_SOURCE_DIR) + "/tests/engine/fixtures/tiny.png", true},
    };
    for (const auto& c : cases) {
        std::string error;
        EXPECT_EQ(engine::sdl::PngRows::open(c.path, &error) != nullptr, c.byRows) << c.path << ": " << error;
        engine::Image whole, strips;
        ASSERT_TRUE(engine::sdl::ImageLoader::loadImage(c.path, whole, &error)) << c.path << ": " << error;
        ASSERT_TRUE(stripsOf(c.path, strips, &error)) << c.path << ": " << error;
        EXPECT_EQ(strips.width, whole.width) << c.path;
        EXPECT_EQ(strips.height, whole.height) << c.path;
        EXPECT_TRUE(strips.pixels == whole.pixels) << c.path;
    }
}

// A file damaged or cut short in its pixels fails with a reason, as the whole decode fails; one damaged
// only past them gives the pixels the whole decode gives. A file claiming more than a texture holds is
// refused before a row is read.
TEST(PngRows, ADamagedFileFailsWithAReason) {
    testsupport::EngineHarness harness;
    const std::string png = bytesOf(writePng("to_damage.png", PNG_FORMAT_RGBA));
    const std::size_t idat = png.find("IDAT"), iend = png.find("IEND");
    ASSERT_NE(idat, std::string::npos);
    ASSERT_NE(iend, std::string::npos);
    auto flipped = [&](std::size_t at) {
        std::string bytes = png;
        bytes[at] = static_cast<char>(bytes[at] ^ 0x5a);
        return bytes;
    };
    std::string huge = png;
    huge.replace(16, 4, std::string("\x00\x00\xea\x60", 4)); // 60000 wide
    const struct {
        const char* name;
        std::string bytes;
        bool pixelsWhole;
    } cases[] = {
        {"cut_half.png", png.substr(0, png.size() / 2), false},
        {"cut_at_data.png", png.substr(0, idat + 8), false},
        {"flipped_data.png", flipped(idat + 40), false},
        {"huge.png", huge, false},
        {"empty.png", "", false},
        {"cut_before_end.png", png.substr(0, iend - 4), true},
        {"flipped_end.png", flipped(iend + 5), true},
    };
    for (const auto& c : cases) {
        const std::string path = writeBytes(c.bytes, c.name);
        engine::Image strips, whole;
        std::string error;
        EXPECT_EQ(stripsOf(path, strips, &error), c.pixelsWhole) << c.name;
        EXPECT_EQ(error.empty(), c.pixelsWhole) << c.name << ": " << error;
        EXPECT_EQ(engine::sdl::ImageLoader::loadImage(path, whole, &error), c.pixelsWhole) << c.name;
        EXPECT_TRUE(strips.pixels == whole.pixels) << c.name;
    }
}
