#include "../support/EngineHarness.h"

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageLoader.h"

#include <SDL_image.h>
#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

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
