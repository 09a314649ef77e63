// A mostly clear picture read from a file keeps only the part that shows (and a clear margin), yet
// sprites of it keep the whole picture's size and draw the pixels they drew before.
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"

#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NineSliceSprite.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Color4B;

namespace {

constexpr int kSide = 400;

// A 400 x 400 picture, clear but for a shape of a few colours and soft edges between x 150..250 and
// y 120..230: it spares far more than a quarter of the picture, and its kept rectangle (2 pixels
// around the shape) starts on even texels, so a half-size draw falls on whole pixels either way.
engine::Image mostlyClear() {
    engine::Image image(kSide, kSide);
    rendertest::fill(image, {150, 120, 100, 110}, Color4B(40, 200, 90, 128));
    rendertest::fill(image, {160, 130, 40, 60}, Color4B(250, 30, 30, 255));
    rendertest::fill(image, {200, 170, 50, 60}, Color4B(20, 40, 230, 255));
    return image;
}

std::string writeMostlyClear() {
    const std::string path = ::testing::TempDir() + "trimmed_mostly_clear.png";
    std::string error;
    EXPECT_TRUE(engine::Backend::current().savePng(mostlyClear(), path, &error)) << error;
    return path;
}

struct Placement {
    const char* name;
    float scale;
    float rotation;
    bool flipX;
    bool partOfPicture; // a texture rectangle that cuts through the shape
    bool nineSlice;
};

// The sprite of the picture on grey, as the case places it.
engine::Ptr<engine::Node> scene(engine::Texture* texture, const Placement& p) {
    auto root = engine::Node::create();
    root->addChild(engine::LayerColor::create(Color4B(90, 90, 90, 255), engine::Size(kSide, kSide)));
    engine::Ptr<engine::Node> node;
    if (p.nineSlice) {
        auto slices = engine::NineSliceSprite::createWithTexture(texture);
        slices->setPreferredSize(engine::Size(520, 430)); // the middle stretched, as panels are
        node = slices;
    } else {
        auto sprite = p.partOfPicture
                          ? engine::Sprite::createWithTexture(texture, engine::Rect(100, 150, 100, 60))
                          : engine::Sprite::createWithTexture(texture);
        sprite->setFlipX(p.flipX);
        node = sprite;
    }
    node->setPosition(200, 200);
    node->setScale(p.scale);
    node->setRotation(p.rotation);
    root->addChild(node);
    return root;
}

// The last frame of a harness, kept.
class Frame {
public:
    explicit Frame(const testsupport::RenderHarness& harness) {
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                pixels_.push_back(harness.pixel(x, y));
    }
    // Pixels of this frame with a channel more than 2 away from every pixel of the other one within
    // reach (0: the same pixel) on either side.
    int pixelsOutside(const Frame& other, int reach) const {
        int outside = 0;
        for (int y = 0; y < kSide; ++y)
            for (int x = 0; x < kSide; ++x)
                outside += !other.spans(at(x, y), x, y, reach);
        return outside;
    }

private:
    Color4B at(int x, int y) const { return pixels_[static_cast<std::size_t>(y) * kSide + x]; }
    bool spans(Color4B c, int x, int y, int reach) const {
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx) {
                const int nx = std::clamp(x + dx, 0, kSide - 1), ny = std::clamp(y + dy, 0, kSide - 1);
                const Color4B n = at(nx, ny);
                const int channels[3] = {n.r, n.g, n.b};
                for (int i = 0; i < 3; ++i) {
                    low[i] = std::min(low[i], channels[i]);
                    high[i] = std::max(high[i], channels[i]);
                }
            }
        const int mine[3] = {c.r, c.g, c.b};
        for (int i = 0; i < 3; ++i)
            if (mine[i] < low[i] - 2 || mine[i] > high[i] + 2)
                return false;
        return true;
    }
    std::vector<Color4B> pixels_;
};

class TrimmedPictureTest : public ::testing::TestWithParam<const char*> {
protected:
    void TearDown() override {
        engine::TextureCache::instance().removeAllTextures();
        engine::Director::reset();
    }
};

} // namespace

TEST_P(TrimmedPictureTest, DrawsWhatTheWholePictureDraws) {
    engine::Director::reset();
    testsupport::RenderHarness harness(kSide, kSide, GetParam());
    if (!harness.ok())
        GTEST_SKIP() << harness.error();
    engine::Ptr<engine::Texture> trimmed = engine::TextureCache::instance().addImage(writeMostlyClear());
    engine::Ptr<engine::Texture> whole = engine::Texture::createWithImage(mostlyClear());
    ASSERT_TRUE(trimmed && whole);
    ASSERT_TRUE(trimmed->isTrimmed());
    EXPECT_FALSE(whole->isTrimmed());
    EXPECT_EQ(trimmed->trim(), (engine::Texture::Trim{148, 118, kSide, kSide}));
    EXPECT_EQ(trimmed->pixelsWide(), 104);
    EXPECT_EQ(trimmed->pixelsHigh(), 114);
    EXPECT_EQ(trimmed->getContentSize(), whole->getContentSize());
    uint8_t inside[4] = {}, cut[4] = {1, 1, 1, 1};
    ASSERT_TRUE(trimmed->readPixel(165, 135, inside));
    EXPECT_EQ(inside[0], 250);
    ASSERT_TRUE(trimmed->readPixel(20, 390, cut));
    EXPECT_EQ(cut[3], 0);
    EXPECT_FALSE(trimmed->readPixel(kSide, 0, cut));

    const Placement placements[] = {
        {"upright", 1, 0, false, false, false},        {"half size", 0.5f, 0, false, false, false},
        {"quarter turn", 1, 90, false, false, false},  {"mirrored", 1.5f, 0, true, false, false},
        {"turned freely", 1, 30, false, false, false}, {"part of it", 2, 0, false, true, false},
        {"nine slices", 1, 0, false, false, true},
    };
    // GL samples the same texels at the same places. The software renderer stretches the part held
    // instead of the whole picture, into rectangles of whole pixels, so where the scale or the turn does
    // not fall on whole pixels its resampling moves by a pixel or two (SDL's own triangles for a free
    // turn): each pixel must lie within what the whole picture gives around it.
    const int reach = std::string(GetParam()) == "software" ? 2 : 0;
    for (const Placement& p : placements) {
        harness.draw(scene(whole, p));
        Frame expected(harness);
        harness.draw(scene(trimmed, p));
        EXPECT_EQ(Frame(harness).pixelsOutside(expected, reach), 0) << p.name;
    }
    // Its pixels were given up after the upload; read again, they are cut the same way.
    ASSERT_TRUE(trimmed->pixelsReleased());
    ASSERT_TRUE(trimmed->readPixel(205, 175, inside));
    EXPECT_EQ(inside[2], 230);
}

INSTANTIATE_TEST_SUITE_P(Renderers, TrimmedPictureTest, ::testing::Values("software", "opengles2"));

TEST(TrimmedPicture, APictureThatIsMostlyShownOrSmallIsKeptWhole) {
    engine::Director::reset();
    testsupport::RenderHarness harness(16, 16);
    ASSERT_TRUE(harness.ok()) << harness.error();
    struct Case {
        const char* name;
        int side;
        rendertest::Area shape;
    } cases[] = {
        {"shape over most of it", 400, {20, 20, 360, 360}},
        {"small picture", 200, {90, 90, 20, 20}},
        {"all clear", 400, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        engine::Image image(c.side, c.side);
        rendertest::fill(image, c.shape, Color4B(255, 255, 255, 255));
        const std::string path = ::testing::TempDir() + "trimmed_" + std::to_string(c.side) + c.name + ".png";
        std::string error;
        ASSERT_TRUE(engine::Backend::current().savePng(image, path, &error)) << error;
        engine::Ptr<engine::Texture> t = engine::TextureCache::instance().addImage(path);
        ASSERT_TRUE(t) << c.name;
        EXPECT_FALSE(t->isTrimmed()) << c.name;
        EXPECT_EQ(t->pixelsWide(), c.side) << c.name;
    }
    engine::TextureCache::instance().removeAllTextures();
    engine::Director::reset();
}
