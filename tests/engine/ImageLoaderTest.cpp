#include "../support/EngineHarness.h"

#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/sdl/ImageLoader.h"

#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

namespace {

const std::string kTinyPng = std::string(VELOOP_SOURCE_DIR) + "/tests/engine/fixtures/tiny.png";

// The fixture's bytes with the header's size replaced: a real, small PNG that lies about its size.
std::string pngClaiming(std::uint32_t width, std::uint32_t height, const std::string& name) {
    std::ifstream in(kTinyPng, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    for (int i = 0; i < 4; ++i) {
        bytes[16 + i] = static_cast<char>(width >> (24 - 8 * i));
        bytes[20 + i] = static_cast<char>(height >> (24 - 8 * i));
    }
    std::string path = ::testing::TempDir() + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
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
