// A GPU renderer draws a picture only over the texels that can change a pixel, and its opaque middle
// without blending. These tests hold the pieces to the rule that makes that safe, and the pixels drawn
// that way to the pixels of the whole quad.
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"
#include "engine/sdl/TexelCoverage.h"

#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"

#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using engine::Color4B;
using engine::sdl::TexelCoverage;

namespace {

std::uint8_t alphaAt(const engine::Image& image, int x, int y) {
    return image.row(y)[x * 4 + 3];
}

void setAlpha(engine::Image& image, int x, int y, std::uint8_t alpha) {
    std::uint8_t* p = image.row(y) + x * 4;
    p[0] = static_cast<std::uint8_t>(x * 5);
    p[1] = static_cast<std::uint8_t>(y * 7);
    p[2] = static_cast<std::uint8_t>((x + y) * 3);
    p[3] = alpha;
}

// A picture with clear margins, a soft edge of a few texels and an opaque middle whose colours change
// from texel to texel (so a sample taken from the wrong place shows).
engine::Image framedPicture(int w, int h, int margin, int edge) {
    engine::Image image(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const int inside = std::min({x - margin, y - margin, w - 1 - margin - x, h - 1 - margin - y});
            setAlpha(image, x, y,
                     inside < 0       ? 0
                     : inside >= edge ? 255
                                      : static_cast<std::uint8_t>(40 + inside * 200 / edge));
        }
    return image;
}

engine::Image discPicture(int size) {
    engine::Image image(size, size);
    const float r = static_cast<float>(size) / 2 - 2;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x + 0.5f - size / 2.0f, y + 0.5f - size / 2.0f);
            setAlpha(image, x, y, static_cast<std::uint8_t>(std::clamp((r - d) * 128.0f, 0.0f, 255.0f)));
        }
    return image;
}

engine::Image ringPicture(int size, int width) {
    engine::Image image = framedPicture(size, size, 0, 1);
    for (int y = width; y < size - width; ++y)
        for (int x = width; x < size - width; ++x)
            setAlpha(image, x, y, 0);
    return image;
}

engine::Image noisePicture(int w, int h) {
    engine::Image image(w, h);
    srand48(7);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const double r = drand48();
            setAlpha(image, x, y, r < 0.4 ? 0 : r < 0.8 ? 255 : static_cast<std::uint8_t>(r * 200));
        }
    return image;
}

// Which piece kind holds each texel (Clear where none does); a texel held twice fails the test.
std::vector<TexelCoverage::Kind> kindsHeld(const TexelCoverage& coverage, int w, int h) {
    std::vector<TexelCoverage::Kind> kinds(static_cast<std::size_t>(w) * h, TexelCoverage::Kind::Clear);
    std::vector<int> times(kinds.size(), 0);
    coverage.forEachPiece(0, 0, static_cast<float>(w), static_cast<float>(h),
                          [&](float x0, float y0, float x1, float y1, TexelCoverage::Kind kind) {
                              for (int y = static_cast<int>(y0); y < static_cast<int>(y1); ++y)
                                  for (int x = static_cast<int>(x0); x < static_cast<int>(x1); ++x) {
                                      kinds[static_cast<std::size_t>(y) * w + x] = kind;
                                      ++times[static_cast<std::size_t>(y) * w + x];
                                  }
                          });
    for (int t : times)
        EXPECT_LE(t, 1);
    return kinds;
}

// Every texel of the block a sample inside (x, y) may mix, as clamping leaves it.
template <typename Check> bool everyNeighbour(const engine::Image& image, int x, int y, Check check) {
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height - 1, y + 1); ++ny)
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width - 1, x + 1); ++nx)
            if (!check(alphaAt(image, nx, ny)))
                return false;
    return true;
}

} // namespace

TEST(TexelCoverage, LeavesOutOnlyClearTexelsAndCallsOpaqueOnlyWhatSamplesOpaque) {
    struct Case {
        const char* name;
        engine::Image image;
        double mostShare; // of the picture's area the pieces may cover
    };
    const Case cases[] = {
        {"framed", framedPicture(90, 70, 12, 3), 0.70},
        {"disc", discPicture(120), 0.90},
        {"ring", ringPicture(100, 6), 0.45},
        {"noise", noisePicture(40, 30), 1.0},
        {"clear", framedPicture(20, 20, 20, 1), 0.0},
        {"opaque", framedPicture(20, 20, 0, 1), 1.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int w = c.image.width, h = c.image.height;
        const TexelCoverage coverage = TexelCoverage::of(c.image);
        const std::vector<TexelCoverage::Kind> kinds = kindsHeld(coverage, w, h);
        int held = 0, wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const TexelCoverage::Kind kind = kinds[static_cast<std::size_t>(y) * w + x];
                held += kind != TexelCoverage::Kind::Clear;
                if (kind == TexelCoverage::Kind::Clear)
                    wrong += !everyNeighbour(c.image, x, y, [](std::uint8_t a) { return a == 0; });
                if (kind == TexelCoverage::Kind::Opaque)
                    wrong += !everyNeighbour(c.image, x, y, [](std::uint8_t a) { return a == 255; });
            }
        EXPECT_EQ(wrong, 0);
        EXPECT_LE(held, c.mostShare * w * h);
    }
}

TEST(TexelCoverage, FindsTheOpaqueMiddleAndCutsPiecesToTheAskedRectangle) {
    const TexelCoverage coverage = TexelCoverage::of(framedPicture(90, 70, 12, 3));
    EXPECT_FALSE(coverage.isWhole());
    ASSERT_TRUE(coverage.hasOpaque());
    double opaque = 0;
    coverage.forEachPiece(20.5f, 10.25f, 60.0f, 50.0f,
                          [&](float x0, float y0, float x1, float y1, auto kind) {
                              EXPECT_GE(x0, 20.5f);
                              EXPECT_GE(y0, 10.25f);
                              EXPECT_LE(x1, 60.0f);
                              EXPECT_LE(y1, 50.0f);
                              if (kind == TexelCoverage::Kind::Opaque)
                                  opaque += (x1 - x0) * (y1 - y0);
                          });
    // The middle is texels 15..74 x 15..54 sampled opaque from 16 on: all of [20.5, 60) x [16, 50).
    EXPECT_DOUBLE_EQ(opaque, (60 - 20.5) * (50 - 16));
    EXPECT_TRUE(TexelCoverage::of(engine::Image(4, 4, false)).isWhole());
}

namespace {

struct Frame {
    std::vector<std::uint8_t> pixels;
    double blended;
};

Frame drawn(testsupport::RenderHarness& harness, engine::Node* root, bool coverage) {
    harness.renderer().setCoverageUsed(coverage);
    harness.draw(root);
    const SDL_Surface* f = harness.frame();
    const auto* p = static_cast<const std::uint8_t*>(f->pixels);
    return Frame{std::vector<std::uint8_t>(p, p + static_cast<std::ptrdiff_t>(f->pitch) * f->h),
                 harness.renderer().blendedPixels()};
}

} // namespace

// Scaled by uneven factors at fractional positions, turned a quarter and less, mirrored, faded, tinted,
// lightening, and two of one batch overlapping so that the order of blended and opaque pieces matters: the
// pixels of the pieces are the pixels of the whole quads, and less is blended.
TEST(CoveredDrawing, GivesThePixelsOfTheWholeQuadsAndBlendsLess) {
    engine::Director::reset();
    testsupport::RenderHarness harness(240, 240, "opengles2");
    if (!harness.ok()) {
        GTEST_SKIP() << "no GL renderer: " << harness.error();
    }
    engine::Ptr<engine::Node> root = engine::Node::create();
    for (int i = 0; i < 12; ++i) { // opaque stripes beneath, so that whatever is drawn out of order shows
        auto stripe = engine::Sprite::createWithTexture(rendertest::solid(
            20, 240,
            Color4B(static_cast<std::uint8_t>(i * 20), 90, static_cast<std::uint8_t>(250 - i * 20), 255)));
        stripe->setPosition(static_cast<float>(i * 20 + 10), 120);
        root->addChild(stripe);
    }
    auto picture = engine::Texture::createWithImage(framedPicture(60, 50, 8, 4));
    auto add = [&](float x, float y, float sx, float sy, float rotation) {
        auto s = engine::Sprite::createWithTexture(picture);
        s->setPosition(x, y);
        s->setScaleX(sx);
        s->setScaleY(sy);
        s->setRotation(rotation);
        root->addChild(s);
        return s;
    };
    add(60.3f, 70.7f, 1.37f, 1.61f, 0);
    add(170.45f, 60.2f, -0.83f, 1.19f, 90);
    add(70.6f, 180.35f, 2.3f, 0.7f, 0)->setOpacity(200);
    add(180.2f, 180.8f, 1.1f, 1.3f, 0)->setColor(engine::Color3B(255, 120, 40));
    add(120.5f, 130.5f, 0.9f, 0.9f, 0)->setBlendFunc(engine::BlendFunc::lighten());
    add(150.3f, 200.4f, 1.2f, 1.1f, 17); // cut into the cells of one grid
    auto batch = engine::SpriteBatch::createWithTexture(picture);
    for (float x : {110.25f, 135.75f}) {
        auto s = batch->createSprite();
        s->setPosition(x, 30.5f);
        s->setScale(1.05f);
        batch->addChild(s);
    }
    root->addChild(batch);

    const Frame whole = drawn(harness, root, false);
    const Frame covered = drawn(harness, root, true);
    EXPECT_LE(rendertest::largestDifference(whole.pixels, covered.pixels), 2);
    EXPECT_LT(covered.blended, whole.blended * 0.6);
    engine::Director::reset();
}
