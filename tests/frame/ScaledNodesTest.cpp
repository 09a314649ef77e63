/*
 * Checks the scale that sprites, nine-slice sprites and batch nodes get when their picture comes
 * from the full-size or the half-size asset set. The fixture writes the same tiny button.png into
 * both folders of a temporary asset root, so either choice loads and the resulting scale tells
 * which was taken. The asset root is global to the engine, so it is saved before the change and
 * put back afterwards.
 */
#include "../support/FrameFixture.h"

#include "engine/FileUtils.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"

#include <filesystem>
#include <fstream>

namespace {

// A 1 × 1 PNG, enough for the engine to make a texture from.
const char onePixelPng[] =
    "\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x00\x01\x00"
    "\x00\x00\x01\x08\x06\x00\x00\x00\x1f\x15\xc4\x89\x00\x00\x00\x0d\x49\x44\x41\x54\x78"
    "\x9c\x63\xf8\xcf\xc0\xf0\x1f\x00\x05\x00\x01\xff\x89\x99\x3d\x1d\x00\x00\x00\x00\x49"
    "\x45\x4e\x44\xae\x42\x60\x82";

class ScaledNodes : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        // The process id keeps test processes running side by side out of each other's folder.
        assets = std::filesystem::temp_directory_path() / ("veloop-scaled-" + std::to_string(::getpid()));
        for (const char* folder : {"gfx_hd", "gfx_sd"}) {
            std::filesystem::create_directories(assets / folder);
            // The picture contains zero bytes, so its length comes from the array, less the
            // terminating zero of the literal.
            std::ofstream(assets / folder / "button.png", std::ios::binary)
                .write(onePixelPng, sizeof onePixelPng - 1);
        }
        previousRoot = engine::FileUtils::instance().getAssetRoot();
        engine::FileUtils::instance().setAssetRoot(assets.string());
    }
    void TearDown() override {
        engine::FileUtils::instance().setAssetRoot(previousRoot);
        std::filesystem::remove_all(assets);
        FrameFixture::TearDown();
    }

    std::filesystem::path assets;
    std::string previousRoot;
};

} // namespace

TEST_F(ScaledNodes, TakeTheResolvedScaleOrOneRelativeToTheRequest) {
    struct Case {
        float scale;
        bool unit;
        float expected;
    };
    // A request of 0.4 resolves to the half-size set at 0.8. With unit set, the result is divided
    // by the request, 0.8 / 0.4 = 2, which suits a node whose parent already applies the 0.4.
    const Case cases[] = {{0.6f, true, 1.0f}, {0.4f, true, 2.0f}, {0.6f, false, 0.6f}, {0.4f, false, 0.8f}};
    for (const Case& c : cases) {
        engine::Ptr<engine::Sprite> sprite = TarnoUtil::GetScaledSprite("button.png", c.scale, c.unit);
        ASSERT_NE(sprite, nullptr);
        EXPECT_FLOAT_EQ(sprite->getScaleX(), c.expected) << c.scale << " " << c.unit;
    }
    EXPECT_EQ(TarnoUtil::GetScaledSprite("missing.png", 1, true), nullptr);
}

TEST_F(ScaledNodes, NineSlicesHalveOnSmallScreensWhenAsked) {
    setScreen(480, 800, 4.0f); // MyScale 0.359375
    // The last flag asks for the halving: 2.0 becomes 1.0 here, and 0.8 becomes 0.4 in the third
    // check.
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaled9Sprite("button.png", 0.4f, true, true)->getScaleX(), 1.0f);
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaled9Sprite("button.png", 0.4f, true, false)->getScaleX(), 2.0f);
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaled9Sprite("button.png", 0.4f, false, true)->getScaleX(), 0.4f);
    // MyScale is now 1080 / 1536 * 1.15, about 0.81, and the same flag changes nothing.
    setScreen(1080, 1920, 4.7f);
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaled9Sprite("button.png", 0.8f, false, true)->getScaleX(), 0.8f);
}

TEST_F(ScaledNodes, BatchesCarryTheAssetScale) {
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaledBatchNode("button.png", 0.4f)->getAssetScale(), 0.8f);
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaledBatchNode("button.png", 0.7f)->getAssetScale(), 0.7f);
    // The node's own scale stays at 1; the asset scale is kept beside it.
    EXPECT_FLOAT_EQ(TarnoUtil::GetScaledBatchNode("button.png", 0.7f)->getScaleX(), 1.0f);
}
