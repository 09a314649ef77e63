// On a GPU renderer a black veil over the whole window (the dim behind a dialog, a fade through black)
// darkens what lies beneath instead of being blended over every pixel: the pixels must be those of the
// blend, and the veil no longer counts as blended.
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"
#include "engine/sdl/RectPartition.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Sprite.h"

#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Color4B;

namespace {

std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + ")";
}

#define EXPECT_COLOR(actual, expected)                                                                       \
    EXPECT_TRUE(rendertest::near(actual, expected, 2)) << "got " << str(actual) << ", want " << str(expected)

engine::Ptr<engine::Sprite> spriteAt(engine::Texture* t, float x, float y) {
    auto s = engine::Sprite::createWithTexture(t);
    s->setPosition(x, y);
    return s;
}

std::uint8_t veiled(double v, int alpha) {
    return static_cast<std::uint8_t>(std::lround(std::min(255.0, v) * (255 - alpha) / 255.0));
}

Color4B veiled(Color4B c, int alpha) {
    return Color4B(veiled(c.r, alpha), veiled(c.g, alpha), veiled(c.b, alpha), 255);
}

class FrameVeilTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        harness = std::make_unique<testsupport::RenderHarness>(100, 100, "opengles2");
        if (!harness->ok())
            GTEST_SKIP() << "no GL renderer: " << harness->error();
        root->addChild(spriteAt(rendertest::solid(100, 100, under), 50, 50));
        root->addChild(spriteAt(rendertest::solid(30, 30, Color4B(10, 220, 130, 160)), 25, 25));
    }
    void TearDown() override {
        harness.reset();
        engine::Director::reset();
    }
    // A one-pixel white picture stretched past every edge and tinted black, as the dialogs' dim is.
    void addDim(int opacity) {
        auto dim = spriteAt(rendertest::solid(1, 1, Color4B(255, 255, 255, 255)), 50, 50);
        dim->setScale(130, 120);
        dim->setColor(engine::Color3B(0, 0, 0));
        dim->setOpacity(static_cast<std::uint8_t>(opacity));
        root->addChild(dim);
    }

    const Color4B under{250, 100, 50, 255};
    const Color4B translucentOverUnder{static_cast<std::uint8_t>(std::lround((10 * 160 + 250 * 95) / 255.0)),
                                       static_cast<std::uint8_t>(std::lround((220 * 160 + 100 * 95) / 255.0)),
                                       static_cast<std::uint8_t>(std::lround((130 * 160 + 50 * 95) / 255.0)),
                                       255};
    std::unique_ptr<testsupport::RenderHarness> harness;
    engine::Ptr<engine::Node> root = engine::Node::create();
};

} // namespace

TEST_F(FrameVeilTest, DarkensWhatLiesBeneathAndIsNotBlended) {
    addDim(150);
    auto fade = engine::LayerColor::create(Color4B(0, 0, 0, 60), engine::Size(100, 100)); // a fade's veil
    root->addChild(fade);
    auto above = spriteAt(rendertest::solid(20, 20, Color4B(30, 60, 240, 200)), 75, 75);
    root->addChild(above);
    for (int frame = 0; frame < 2; ++frame) {
        harness->draw(root);
        const Color4B twice = veiled(veiled(under, 150), 60);
        EXPECT_COLOR(harness->pixel(60, 40), twice);
        EXPECT_COLOR(harness->pixel(20, 20), veiled(veiled(translucentOverUnder, 150), 60));
        // Drawn after the veils, over their darkening.
        const auto over = [&](int s, int d) {
            return static_cast<std::uint8_t>(std::lround((s * 200 + d * 55) / 255.0));
        };
        EXPECT_COLOR(harness->pixel(75, 75),
                     Color4B(over(30, twice.r), over(60, twice.g), over(240, twice.b), 255));
        EXPECT_DOUBLE_EQ(harness->renderer().blendedPixels(), 30 * 30 + 20 * 20); // the veils are not
    }
}

// The lighten blend stops at 1, which darkening first would move: where it lightens, the veil is still
// blended over what lies beneath as it was; elsewhere it darkens.
TEST_F(FrameVeilTest, IsStillBlendedWhereALighteningSaturates) {
    auto light = spriteAt(rendertest::solid(30, 30, Color4B(200, 200, 200, 255)), 70, 70);
    light->setBlendFunc(engine::BlendFunc::lighten());
    root->addChild(light);
    addDim(150);
    for (int frame = 0; frame < 2; ++frame) {
        harness->draw(root);
        const auto lightened = [](int d) { return std::min(255.0, d + d * 200 / 255.0); };
        EXPECT_COLOR(harness->pixel(70, 70),
                     Color4B(veiled(lightened(under.r), 150), veiled(lightened(under.g), 150),
                             veiled(lightened(under.b), 150), 255));
        EXPECT_COLOR(harness->pixel(60, 40), veiled(under, 150));
        EXPECT_COLOR(harness->pixel(54, 54), veiled(under, 150)); // just outside the lightened square
        EXPECT_COLOR(harness->pixel(20, 20), veiled(translucentOverUnder, 150));
        // The translucent square, the lightened one and the veil over the lightened one.
        EXPECT_DOUBLE_EQ(harness->renderer().blendedPixels(), 3 * 30 * 30);
    }
}

// Overlapping, touching, reaching past the edge, and none at all: every pixel of the whole lies in one
// part exactly, inside one exactly when a mark holds it.
TEST(RectPartition, CutsTheWholeIntoPartsInsideAndOutsideTheMarks) {
    const SDL_Rect whole{0, 0, 60, 40};
    const std::vector<std::vector<SDL_Rect>> cases = {
        {},
        {{10, 5, 20, 10}, {25, 10, 20, 20}, {45, 0, 30, 8}, {0, 30, 10, 10}},
        {{0, 0, 60, 40}},
        {{5, 5, 10, 10}, {15, 5, 10, 10}},
    };
    for (const auto& marks : cases) {
        const engine::sdl::RectPartition parts = engine::sdl::RectPartition::of(whole, marks);
        for (int y = 0; y < whole.h; ++y)
            for (int x = 0; x < whole.w; ++x) {
                const SDL_Point p{x, y};
                auto holding = [&](const std::vector<SDL_Rect>& rects) {
                    return std::count_if(rects.begin(), rects.end(),
                                         [&](const SDL_Rect& r) { return SDL_PointInRect(&p, &r); });
                };
                const bool marked = holding(marks) > 0;
                ASSERT_EQ(holding(parts.inside), marked ? 1 : 0) << x << "," << y;
                ASSERT_EQ(holding(parts.outside), marked ? 0 : 1) << x << "," << y;
            }
    }
    EXPECT_EQ(engine::sdl::RectPartition::of(whole, {{5, 5, 10, 10}, {15, 5, 10, 10}}).inside.size(), 1u);
}
