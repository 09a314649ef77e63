// The engine core on its own: this program links veloop_engine and the null backend only, no SDL
// library (the ctest engine_core_links_no_sdl checks the binary). Everything here is what a test
// without pixels sees.
#include "../../support/EngineHarness.h"
#include "../../support/TestBackend.h"

#include "engine/AudioEngine.h"
#include "engine/Backend.h"
#include "engine/NullBackend.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TtfLabel.h"

#include <cstdint>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

std::string writeBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::string path = ::testing::TempDir() + name;
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

// The start of a PNG file: the signature and the header chunk (the null backend reads no further).
std::vector<std::uint8_t> pngHead(std::uint32_t w, std::uint32_t h) {
    std::vector<std::uint8_t> b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n',
                                   0,    0,   0,   13,  'I',  'H',  'D',  'R'};
    for (std::uint32_t v : {w, h})
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    b.insert(b.end(), {8, 6, 0, 0, 0, 0, 0, 0, 0});
    return b;
}

class NullBackendTest : public ::testing::Test {
protected:
    testsupport::EngineHarness harness;
    void TearDown() override {
        engine::TextureCache::instance().removeAllTextures();
        engine::AudioEngine::instance().close();
    }
};

} // namespace

TEST_F(NullBackendTest, IsTheBackendOfAProgramThatInstallsNone) {
    EXPECT_STREQ(testsupport::testBackendName(), "null");
    EXPECT_EQ(&engine::Backend::current(), &engine::NullBackend::instance());
}

TEST_F(NullBackendTest, ImagesReportTheirSizeAndHaveNoPixels) {
    std::string png = writeBytes("null_backend.png", pngHead(48, 20));
    auto sprite = engine::Sprite::create(png);
    ASSERT_TRUE(sprite);
    EXPECT_EQ(sprite->getContentSize(), engine::Size(48, 20));
    engine::Texture* texture = engine::TextureCache::instance().textureForKey(png);
    ASSERT_TRUE(texture);
    EXPECT_FALSE(texture->hasPixels());
    std::uint8_t rgba[4];
    EXPECT_FALSE(texture->readPixel(0, 0, rgba));

    // A baseline JPEG's frame header carries its size (here 30 wide, 17 high).
    std::string jpeg =
        writeBytes("null_backend.jpg", {0xFF, 0xD8, 0xFF, 0xE0, 0,  4, 0, 0,    0xFF, 0xC0, 0, 11,
                                        8,    0,    17,   0,    30, 1, 1, 0x11, 0,    0,    0});
    auto photo = engine::Sprite::create(jpeg);
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->getContentSize(), engine::Size(30, 17));
}

TEST_F(NullBackendTest, UnreadableImagesFailCleanly) {
    std::string junk = writeBytes("null_backend_junk.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
    EXPECT_FALSE(engine::Sprite::create(junk));
    EXPECT_FALSE(engine::Sprite::create("/nonexistent/picture.png"));
    EXPECT_TRUE(harness.logContains("texture: cannot load"));
    // A size no texture could hold is refused, as the drawing backend refuses it.
    EXPECT_FALSE(engine::Sprite::create(writeBytes("null_backend_huge.png", pngHead(60000, 60000))));
    EXPECT_TRUE(harness.logContains("the picture claims 60000 x 60000 pixels, more than 16384 a side"));
    EXPECT_TRUE(engine::Sprite::create(writeBytes("null_backend_largest.png", pngHead(16384, 1))));
}

TEST_F(NullBackendTest, TextMeasuresPlausibly) {
    auto label = engine::TtfLabel::create("Hello", "fonts/amaranth.ttf", 20);
    EXPECT_EQ(label->getContentSize(), engine::Size(50, 25)); // half the size per letter, 1.25 per line
    label->setString("two\nlines");
    EXPECT_EQ(label->getContentSize(), engine::Size(50, 50)); // the longer line
    label->setString("");
    EXPECT_EQ(label->getContentSize(), engine::Size(0, 0));

    // A box width wraps at spaces: the label is exactly that wide.
    auto wrapped = engine::TtfLabel::create("one two three", "fonts/amaranth.ttf", 20, engine::Size(80, 0));
    EXPECT_EQ(wrapped->getContentSize(), engine::Size(80, 50));
}

TEST_F(NullBackendTest, RenderTexturesKeepTheirPixelsAndCannotBeSaved) {
    auto rt = engine::RenderTexture::create(8, 4);
    ASSERT_TRUE(rt);
    std::uint8_t rgba[4] = {1, 1, 1, 1};
    ASSERT_TRUE(rt->readPixel(3, 2, rgba));
    EXPECT_EQ(rgba[3], 0);
    EXPECT_FALSE(rt->begin()); // no renderer attached
    EXPECT_FALSE(rt->saveToFile(::testing::TempDir() + "null_backend_rt.png"));
    EXPECT_TRUE(harness.logContains("render texture: cannot save"));
}

TEST_F(NullBackendTest, AudioIsSilentAndKeepsItsBookkeeping) {
    engine::AudioEngine& audio = engine::AudioEngine::instance();
    EXPECT_FALSE(audio.open());
    EXPECT_TRUE(audio.isSilent());
    EXPECT_TRUE(harness.logContains("audio: no audio device"));
    EXPECT_EQ(audio.playEffect("sfx/none.ogg", false, 1.5f, -0.5f, 0.5f), -1);
    EXPECT_EQ(audio.effectDuration("sfx/none.ogg", 1.0f), 0.0);
    audio.setBackgroundMusicVolume(0.4f);
    audio.playBackgroundMusic("music/none.ogg", true);
    EXPECT_TRUE(audio.isBackgroundMusicPlaying());
    audio.pauseBackgroundMusic();
    EXPECT_TRUE(audio.isBackgroundMusicPaused());
    audio.stopBackgroundMusic(true);
    EXPECT_FALSE(audio.isBackgroundMusicPlaying());
    EXPECT_FLOAT_EQ(audio.backgroundMusicVolume(), 0.4f);
}
