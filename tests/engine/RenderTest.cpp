#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"
#include "engine/sdl/ImageLoader.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/NineSliceSprite.h"
#include "engine/RenderTexture.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <string>
#include <utility>

using engine::Color4B;
using rendertest::near;

namespace {

std::string str(Color4B c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a) + ")";
}

#define EXPECT_COLOR(actual, expected)                                                                       \
    EXPECT_TRUE(near(actual, expected)) << "got " << str(actual) << ", want " << str(expected)

// A scene-less frame: a coloured background rectangle and whatever the test adds on top.
struct Canvas {
    engine::Ptr<engine::Node> root = engine::Node::create();
    explicit Canvas(Color4B background, engine::Size size = engine::Size(100, 100)) {
        root->addChild(engine::LayerColor::create(background, size));
    }
};

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Director::reset();
        harness = std::make_unique<testsupport::RenderHarness>(100, 100);
        ASSERT_TRUE(harness->ok()) << harness->error();
    }
    void TearDown() override {
        harness.reset();
        engine::Director::reset();
    }
    std::unique_ptr<testsupport::RenderHarness> harness;
};

engine::Ptr<engine::Sprite> spriteAt(engine::Texture* t, float x, float y) {
    auto s = engine::Sprite::createWithTexture(t);
    s->setPosition(x, y);
    return s;
}

// A size of picture is stretched once the second time it is drawn: the third frame is the first drawn
// from kept copies, the first the scaled blit itself. The largest difference of any channel between
// the two: a copy that carries its tint and opacity is blended by SDL's fast blitter, whose rounding
// differs from the generic one's by up to three steps; anything more is a wrong pixel.
int thirdFrameDifference(testsupport::RenderHarness& harness, engine::Node* root) {
    auto frame = [&] {
        harness.draw(root);
        const SDL_Surface* f = harness.frame();
        const auto* p = static_cast<const uint8_t*>(f->pixels);
        return std::vector<uint8_t>(p, p + f->pitch * f->h);
    };
    const std::vector<uint8_t> first = frame();
    frame();
    const std::vector<uint8_t> third = frame();
    int most = 0;
    for (std::size_t i = 0; i < first.size(); ++i)
        most = std::max(most, std::abs(first[i] - third[i]));
    return most;
}

constexpr int kBlitterRounding = 3;

} // namespace

TEST_F(RenderTest, ViewCoordinatesGrowUpwardFromTheBottomLeft) {
    Canvas c(Color4B(0, 0, 0, 255));
    auto s = spriteAt(rendertest::solid(10, 10, Color4B(0, 255, 0, 255)), 0, 0);
    s->setAnchorPoint(engine::Vec2(0, 0));
    c.root->addChild(s);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(5, 5), Color4B(0, 255, 0, 255));
    EXPECT_COLOR(harness->pixel(5, 94), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTest, TintAndOpacityScaleTheTexture) {
    Canvas c(Color4B(0, 0, 0, 255));
    auto s = spriteAt(rendertest::solid(20, 20, Color4B(255, 255, 255, 255)), 50, 50);
    s->setColor(engine::Color3B(255, 128, 0));
    s->setOpacity(128);
    c.root->addChild(s);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(50, 50), Color4B(128, 64, 0, 255));
}

TEST_F(RenderTest, PositiveRotationTurnsClockwise) {
    Canvas c(Color4B(0, 0, 0, 255));
    // Red on the left, blue on the right: turned 90° clockwise the right half points down.
    auto s = spriteAt(rendertest::halves(40, 6, Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)), 50, 50);
    s->setRotation(90);
    c.root->addChild(s);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(50, 35), Color4B(0, 0, 255, 255));
    EXPECT_COLOR(harness->pixel(50, 65), Color4B(255, 0, 0, 255));
    EXPECT_COLOR(harness->pixel(35, 50), Color4B(0, 0, 0, 255));
}

TEST_F(RenderTest, FlipXMirrorsThePicture) {
    Canvas c(Color4B(0, 0, 0, 255));
    auto s = spriteAt(rendertest::halves(40, 6, Color4B(255, 0, 0, 255), Color4B(0, 0, 255, 255)), 50, 50);
    s->setFlipX(true);
    c.root->addChild(s);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(40, 50), Color4B(0, 0, 255, 255));
    EXPECT_COLOR(harness->pixel(60, 50), Color4B(255, 0, 0, 255));
}

// A sprite drawn at the same scale frame after frame is drawn from a copy stretched once (on the
// software renderer): the pixels are the ones the scaled blit gave, tinted, faded, turned or not, and
// upright ones also where they reach past the window's edges.
TEST_F(RenderTest, ASpriteKeptAtOneScaleDrawsTheSamePixelsEveryFrame) {
    engine::Image pattern(30, 30);
    for (std::size_t i = 0; i < pattern.pixels.size(); ++i)
        pattern.pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? 120 + (i * 7) % 136 : (i * 37) % 251);
    auto texture = engine::Texture::createWithImage(pattern);
    Canvas c(Color4B(40, 60, 80, 255));
    struct Placed {
        float x, y, rotation;
        bool flipX, flipY;
        float scale;
    };
    // Turned and mirrored every way, at the window's edges (a turned one past an edge too), and one
    // at its own size, which is kept only for its tint.
    for (Placed at : {Placed{30, 50, 0, false, false, 1.37f}, Placed{70, 50, 90, false, false, 1.37f},
                      Placed{96, 12, 0, false, false, 1.37f}, Placed{4, 97, 0, false, false, 1.37f},
                      Placed{25, 20, 180, true, false, 1.37f}, Placed{75, 20, 270, false, true, 1.37f},
                      Placed{50, 80, 90, true, true, 1.0f}, Placed{2, 40, 270, false, false, 1.37f}}) {
        auto s = spriteAt(texture, at.x, at.y);
        s->setScale(at.scale);
        s->setRotation(at.rotation);
        s->setFlipX(at.flipX);
        s->setFlipY(at.flipY);
        s->setColor(engine::Color3B(250, 180, 90));
        s->setOpacity(200);
        c.root->addChild(s);
    }
    EXPECT_LE(thirdFrameDifference(*harness, c.root), kBlitterRounding)
        << "the third frame draws from the kept copies";
}

// A mostly clear picture (a logo, an outline) is kept and blitted only where its stretched copy has
// any pixel, one with an opaque middle (a panel) is copied there and blended around it, and one of one
// alpha (a veil) is faded as one: the frames drawn from their kept copies match the first, scaled
// blit, everywhere.
TEST_F(RenderTest, PicturesMostlyClearOrOpaqueDrawTheSamePixelsFromTheirKeptCopies) {
    engine::Image marks(40, 40);
    for (int i = 0; i < 40; ++i) {
        std::uint8_t* diagonal = marks.row(i) + i * 4;
        diagonal[0] = 250, diagonal[1] = 40, diagonal[2] = 90,
        diagonal[3] = static_cast<std::uint8_t>(60 + i * 4);
    }
    rendertest::fill(marks, rendertest::Area{30, 2, 6, 3}, Color4B(20, 200, 240, 255));
    engine::Image panel(60, 50);
    rendertest::fill(panel, rendertest::Area{2, 2, 56, 46}, Color4B(230, 120, 30, 140));
    rendertest::fill(panel, rendertest::Area{6, 5, 48, 40}, Color4B(30, 160, 220, 255));
    rendertest::fill(panel, rendertest::Area{20, 20, 3, 3}, Color4B(200, 200, 200, 254));
    engine::Image veil(100, 100); // large enough to be faded from a copy without its alpha
    rendertest::fill(veil, rendertest::Area{0, 0, 100, 100}, Color4B(230, 120, 30, 150));
    rendertest::fill(veil, rendertest::Area{0, 20, 100, 12}, Color4B(20, 200, 240, 150));
    struct Shown {
        const char* what;
        engine::Image picture;
        float scaleX, scaleY;
        std::uint8_t opacity;
    };
    for (const Shown& shown :
         {Shown{"mostly clear", marks, 1.93f, 1.41f, 230}, Shown{"opaque middle", panel, 1.4f, 1.7f, 255},
          Shown{"of one alpha", veil, 1.3f, 1.3f, 255}}) {
        auto texture = engine::Texture::createWithImage(shown.picture);
        Canvas c(Color4B(40, 60, 80, 255));
        for (int i = 0; i < 100; i += 3)
            c.root->addChild(
                spriteAt(rendertest::solid(1, 100, Color4B(200, 150, i * 2, 255)), i + 0.5f, 50));
        for (float x : {35.0f, 90.0f}) { // the second reaches past the right edge
            auto s = spriteAt(texture, x, 55);
            s->setScale(shown.scaleX, shown.scaleY);
            s->setOpacity(shown.opacity);
            c.root->addChild(s);
        }
        EXPECT_LE(thirdFrameDifference(*harness, c.root), kBlitterRounding) << shown.what;
    }
}

// A sprite turned by no quarter is turned by SDL from its kept copy, which holds only the box around
// its marks: mirrored or not, the box must land where it lies in the whole copy. Two faint corners
// (alpha 2, which change a pixel by a step at most) keep a twin picture whole, to show where that is.
TEST_F(RenderTest, ATurnedPictureKeptAsTheBoxAroundItsMarksLandsWhereTheWholeOneWould) {
    auto marked = [](bool whole) {
        engine::Image marks(40, 40);
        rendertest::fill(marks, rendertest::Area{4, 22, 14, 5}, Color4B(240, 230, 20, 255));
        rendertest::fill(marks, rendertest::Area{9, 27, 3, 10}, Color4B(20, 230, 240, 180));
        if (whole) {
            rendertest::fill(marks, rendertest::Area{0, 0, 3, 3}, Color4B(0, 0, 0, 2));
            rendertest::fill(marks, rendertest::Area{37, 37, 3, 3}, Color4B(0, 0, 0, 2));
        }
        return engine::Texture::createWithImage(std::move(marks));
    };
    std::vector<uint8_t> frames[2];
    for (bool whole : {false, true}) {
        auto texture = marked(whole);
        Canvas c(Color4B(40, 60, 80, 255));
        for (int i = 0; i < 4; ++i) {
            auto turned = spriteAt(texture, 30.0f + 40 * (i % 2), 30.0f + 40 * (i / 2));
            turned->setScale(0.8f);
            turned->setRotation(30);
            turned->setFlipX(i % 2 == 1);
            turned->setFlipY(i / 2 == 1);
            c.root->addChild(turned);
        }
        for (int frame = 0; frame < 3; ++frame)
            harness->draw(c.root);
        const SDL_Surface* f = harness->frame();
        const auto* p = static_cast<const uint8_t*>(f->pixels);
        frames[whole].assign(p, p + f->pitch * f->h);
    }
    int most = 0;
    for (std::size_t i = 0; i < frames[0].size(); ++i)
        most = std::max(most, std::abs(frames[0][i] - frames[1][i]));
    EXPECT_LE(most, 2);
}

// A picture turned by no quarter at its own size (a glyph of a tilted label) is kept as SDL turned the
// texture's rectangle in the first frame: tinted, faded and mirrored, the frames drawn from the kept
// copies are the first frame pixel for pixel.
TEST_F(RenderTest, APictureTurnedAtItsOwnSizeIsKeptAsSdlTurnedIt) {
    engine::Image atlas(64, 32);
    for (std::size_t i = 0; i < atlas.pixels.size(); ++i)
        atlas.pixels[i] = static_cast<uint8_t>(i % 4 == 3 ? (i * 13) % 256 : (i * 41) % 251);
    auto texture = engine::Texture::createWithImage(std::move(atlas));
    Canvas c(Color4B(40, 60, 80, 255));
    for (int i = 0; i < 4; ++i) {
        auto glyph = engine::Sprite::createWithTexture(texture, engine::Rect(32.0f * (i % 2), 0, 20, 30));
        glyph->setPosition(25.0f + 50 * (i % 2), 25.0f + 50 * (i / 2));
        glyph->setRotation(i < 2 ? 14.0f : -33.0f);
        glyph->setFlipX(i == 1);
        glyph->setFlipY(i == 3);
        glyph->setColor(engine::Color3B(250, 180, 90));
        glyph->setOpacity(i % 2 ? 160 : 255);
        c.root->addChild(glyph);
    }
    EXPECT_EQ(thirdFrameDifference(*harness, c.root), 0) << "the third frame draws from the kept copies";
}

// The dim behind a dialog: a one-pixel picture stretched over the window, tinted and faded, over
// pictures the test knows; drawn as a fill on the software renderer, it must give what a blend does.
TEST_F(RenderTest, AOnePixelPictureStretchedOverTheWindowBlendsLikeAnyPicture) {
    Canvas c(Color4B(200, 100, 50, 255));
    auto under = spriteAt(rendertest::solid(40, 40, Color4B(10, 220, 130, 255)), 30, 30);
    c.root->addChild(under);
    auto dim = spriteAt(rendertest::solid(1, 1, Color4B(255, 255, 255, 255)), 50, 50);
    dim->setScale(120, 110); // past every edge, as a window-sized dim is on a window of another shape
    dim->setColor(engine::Color3B(0, 0, 0));
    dim->setOpacity(150);
    c.root->addChild(dim);
    for (int frame = 0; frame < 3; ++frame) {
        harness->draw(c.root);
        const auto dimmed = [](int v) { return static_cast<std::uint8_t>(std::lround(v * 105 / 255.0)); };
        EXPECT_COLOR(harness->pixel(80, 80), Color4B(dimmed(200), dimmed(100), dimmed(50), 255));
        EXPECT_COLOR(harness->pixel(30, 30), Color4B(dimmed(10), dimmed(220), dimmed(130), 255));
    }
    dim->setColor(engine::Color3B(255, 0, 255));
    dim->setOpacity(255);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(30, 30), Color4B(255, 0, 255, 255));
    EXPECT_COLOR(harness->pixel(99, 0), Color4B(255, 0, 255, 255));
}

// A window-sized opaque backdrop hides the clear beneath it, which need not be painted; moved by a
// pixel it no longer covers the window, and the column it left shows the clear colour again, not the
// picture of the frame before.
TEST_F(RenderTest, TheClearShowsWhereAnOpaqueBackdropNoLongerCovers) {
    engine::Ptr<engine::Node> root = engine::Node::create();
    auto backdrop = spriteAt(rendertest::solid(100, 100, Color4B(10, 220, 130, 255)), 50, 50);
    root->addChild(backdrop);
    for (int frame = 0; frame < 3; ++frame) {
        harness->draw(root);
        EXPECT_COLOR(harness->pixel(0, 50), Color4B(10, 220, 130, 255));
    }
    backdrop->setPosition(51, 50);
    harness->draw(root);
    EXPECT_COLOR(harness->pixel(0, 50), Color4B(0, 0, 0, 255));
    EXPECT_COLOR(harness->pixel(1, 50), Color4B(10, 220, 130, 255));
}

// An opaque picture is kept without its alpha on the software renderer; faded, at its own size or
// stretched (drawn from a kept copy from the third frame on), it must still blend over what is beneath.
TEST_F(RenderTest, AnOpaquePictureFadedBlendsOverWhatIsBeneath) {
    const Color4B under(200, 100, 50, 255), picture(10, 220, 130, 255);
    Canvas c(under);
    auto plain = spriteAt(rendertest::solid(30, 30, picture), 25, 50);
    auto stretched = spriteAt(rendertest::solid(30, 30, picture), 75, 50);
    stretched->setScale(1.3f);
    for (auto* s : {plain.get(), stretched.get()}) {
        s->setOpacity(90);
        c.root->addChild(s);
    }
    const auto mix = [](int p, int u) {
        return static_cast<std::uint8_t>(std::lround((p * 90 + u * 165) / 255.0));
    };
    const Color4B expected(mix(picture.r, under.r), mix(picture.g, under.g), mix(picture.b, under.b), 255);
    for (int frame = 0; frame < 4; ++frame) {
        harness->draw(c.root);
        SCOPED_TRACE("frame " + std::to_string(frame));
        EXPECT_TRUE(near(harness->pixel(25, 50), expected, 2)) << str(harness->pixel(25, 50));
        EXPECT_TRUE(near(harness->pixel(75, 50), expected, 2)) << str(harness->pixel(75, 50));
        EXPECT_COLOR(harness->pixel(50, 50), under);
    }
}

// A fade's first and last frames, a hidden-by-opacity button: drawn at opacity 0 nothing changes,
// with any blend, and nothing is blended.
TEST_F(RenderTest, WhatIsDrawnAtOpacityZeroChangesNoPixelAndIsNotBlended) {
    Canvas c(Color4B(200, 100, 50, 255));
    harness->renderer().setRepaintWhole(true); // the blended counts are of whole frames
    harness->draw(c.root);
    const Color4B before = harness->pixel(50, 50);
    const double canvasOnly = harness->renderer().blendedPixels();
    for (engine::BlendFunc blend :
         {engine::BlendFunc::normal(), engine::BlendFunc::additive(), engine::BlendFunc::lighten()}) {
        auto s = spriteAt(rendertest::solid(60, 60, Color4B(0, 255, 255, 255)), 50, 50);
        s->setOpacity(0);
        s->setBlendFunc(blend);
        auto fill = engine::LayerColor::create(Color4B(0, 0, 255, 0), engine::Size(100, 100));
        c.root->addChild(s);
        c.root->addChild(fill);
        harness->draw(c.root);
        EXPECT_COLOR(harness->pixel(50, 50), before);
        EXPECT_EQ(harness->renderer().blendedPixels(), canvasOnly);
        s->removeFromParent();
        fill->removeFromParent();
    }
}

TEST_F(RenderTest, NineSliceKeepsCornersAtTheirPixelSize) {
    // 30 × 30: 10-pixel red corners, green edges, blue centre.
    engine::Image s(30, 30);
    rendertest::fill(s, rendertest::Area{0, 0, 30, 30}, Color4B(0, 255, 0, 255));
    rendertest::fill(s, rendertest::Area{10, 10, 10, 10}, Color4B(0, 0, 255, 255));
    for (rendertest::Area r : {rendertest::Area{0, 0, 10, 10}, rendertest::Area{20, 0, 10, 10},
                               rendertest::Area{0, 20, 10, 10}, rendertest::Area{20, 20, 10, 10}})
        rendertest::fill(s, r, Color4B(255, 0, 0, 255));
    auto nine = engine::NineSliceSprite::createWithTexture(engine::Texture::createWithImage(std::move(s)),
                                                           engine::Rect(10, 10, 10, 10));
    nine->setPreferredSize(engine::Size(90, 60));
    nine->setAnchorPoint(engine::Vec2(0, 0));
    nine->setPosition(5, 20);
    Canvas c(Color4B(0, 0, 0, 255));
    c.root->addChild(nine);
    harness->draw(c.root);
    struct Probe {
        int x, y;
        Color4B want;
    } probes[] = {
        {6, 21, Color4B(255, 0, 0, 255)},
        {14, 29, Color4B(255, 0, 0, 255)}, // lower-left corner, 10 px
        {16, 25, Color4B(0, 255, 0, 255)},
        {6, 50, Color4B(0, 255, 0, 255)},  // bottom and left edges
        {50, 50, Color4B(0, 0, 255, 255)}, // centre
        {93, 78, Color4B(255, 0, 0, 255)},
        {84, 78, Color4B(0, 255, 0, 255)}, // upper-right corner ends at 10 px
    };
    for (const Probe& p : probes)
        EXPECT_COLOR(harness->pixel(p.x, p.y), p.want) << " at " << p.x << "," << p.y;
}

// The pieces of a nine-slice are blitted on the software renderer; each must still cover exactly the
// pixels whose centres lie inside it, where GL's rasteriser puts them (SDL's software triangles land
// up to a pixel off), at fractional scales and positions and with caps that do not end on whole output
// pixels. Every piece has its own colour, so a piece landing a pixel off shows along its edge.
TEST_F(RenderTest, NineSlicePiecesCoverThePixelsWhoseCentresTheyHold) {
    const Color4B colours[9] = {{255, 0, 0, 255},   {0, 255, 0, 255},   {0, 0, 255, 255},
                                {255, 255, 0, 255}, {0, 255, 255, 255}, {255, 0, 255, 255},
                                {128, 0, 0, 255},   {0, 128, 0, 255},   {0, 0, 128, 255}};
    // 23 x 17 with the middle third as centre: the cuts fall on texels 8 and 15 across, 6 and 11 down.
    const int cutsX[4] = {0, 8, 15, 23}, cutsY[4] = {0, 6, 11, 17};
    engine::Image picture(23, 17);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 3; ++col)
            rendertest::fill(picture,
                             rendertest::Area{cutsX[col], cutsY[row], cutsX[col + 1] - cutsX[col],
                                              cutsY[row + 1] - cutsY[row]},
                             colours[row * 3 + col]);
    auto texture = engine::Texture::createWithImage(std::move(picture));
    struct Case {
        engine::Size size;
        float scale;
        engine::Vec2 at;
    } cases[] = {
        {engine::Size(60, 40), 1.0f, engine::Vec2(7, 9)},
        {engine::Size(60, 40), 0.5f, engine::Vec2(7, 9)},
        {engine::Size(61, 43), 0.77f, engine::Vec2(10.3f, 12.6f)},
        {engine::Size(47, 31), 1.37f, engine::Vec2(4.45f, 5.2f)},
        {engine::Size(90, 70), 0.63f, engine::Vec2(20.5f, 15.25f)},
        {engine::Size(61, 45), 0.5f, engine::Vec2(3.5f, 2)}, // cuts on half pixels
        {engine::Size(12, 9), 2.3f, engine::Vec2(30.1f, 40.9f)},
    };
    for (const Case& k : cases) {
        auto nine = engine::NineSliceSprite::createWithTexture(texture);
        nine->setPreferredSize(k.size);
        nine->setAnchorPoint(engine::Vec2(0, 0));
        nine->setScale(k.scale);
        nine->setPosition(k.at.x, k.at.y);
        Canvas c(Color4B(0, 0, 0, 255));
        c.root->addChild(nine);
        harness->draw(c.root);
        // Where the cuts land in the window: caps keep their texels, shrunk together when they do not
        // fit.
        auto edges = [&](float total, const int* cuts, float origin, bool upward, float out[4]) {
            const float low = static_cast<float>(upward ? cuts[3] - cuts[2] : cuts[1]);
            const float high = static_cast<float>(upward ? cuts[1] : cuts[3] - cuts[2]);
            const float f = low + high > total ? total / (low + high) : 1.0f;
            const float node[4] = {0, low * f, total - high * f, total};
            for (int i = 0; i < 4; ++i)
                out[i] = origin + node[i] * k.scale;
        };
        float xs[4], ys[4];
        edges(k.size.width, cutsX, k.at.x, false, xs);
        edges(k.size.height, cutsY, k.at.y, true, ys);
        auto piece = [](const float* e, float centre) {
            for (int i = 0; i < 3; ++i)
                if (centre >= e[i] && centre < e[i + 1])
                    return i;
            return -1;
        };
        auto colourAt = [&](float px, float py) {
            const int col = piece(xs, px), rowUp = piece(ys, py);
            return col < 0 || rowUp < 0 ? Color4B(0, 0, 0, 255) : colours[(2 - rowUp) * 3 + col];
        };
        // A centre right on a cut may go to either side, but to one of them: never a gap.
        int wrong = 0;
        for (int y = 0; y < 100; ++y)
            for (int x = 0; x < 100; ++x) {
                const float cx = x + 0.5f, cy = y + 0.5f;
                const Color4B got = harness->pixel(x, y);
                bool either = false;
                for (float dx : {-0.01f, 0.01f})
                    for (float dy : {-0.01f, 0.01f})
                        either = either || near(got, colourAt(cx + dx, cy + dy), 2);
                if (!either)
                    ++wrong;
            }
        EXPECT_EQ(wrong, 0) << k.size.width << " x " << k.size.height << " scaled " << k.scale << " at "
                            << k.at.x << "," << k.at.y;
    }
}

TEST_F(RenderTest, SpriteBatchDrawsItsVisibleSpritesInOneCall) {
    struct CountingRenderer : engine::Renderer {
        int calls = 0;
        std::size_t quads = 0;
        void beginFrame() override {}
        void endFrame() override {}
        void fillRect(const engine::AffineTransform&, engine::Size, Color4B) override {}
        void pushClip(engine::Rect) override {}
        void popClip() override {}
        void drawQuads(engine::Texture&, const engine::TexturedQuad*, std::size_t n,
                       engine::BlendFunc) override {
            ++calls;
            quads += n;
        }
    } counter;
    auto batch = engine::SpriteBatch::createWithTexture(rendertest::solid(4, 4, Color4B(9, 9, 9, 255)));
    batch->setAssetScale(0.5f);
    for (int i = 0; i < 3; ++i)
        batch->addChild(batch->createSprite());
    auto hidden = batch->createSprite();
    hidden->setVisible(false);
    batch->addChild(hidden);
    EXPECT_FLOAT_EQ(hidden->getScale(), 0.5f);
    batch->visit(counter, engine::AffineTransform::identity());
    EXPECT_EQ(counter.calls, 1);
    EXPECT_EQ(counter.quads, 3u);
}

// destination × (1 + source), with the source premultiplied by its alpha, through every path a renderer
// has: the native one (a custom blend mode on GL, the multiply blend on the software renderer) and the
// emulation, each for a quad drawn as a blit and one drawn as triangles (turned by 30 degrees).
TEST(LightenBlend, MatchesTheFormulaOnEveryRenderer) {
    using Path = engine::sdl::SdlRenderer::LightenPath;
    const Color4B under(100, 50, 200, 255);
    const Color4B source(128, 64, 32, 255);
    const Color4B translucent(255, 255, 255, 128);
    auto expect = [](Color4B d, Color4B s) {
        auto ch = [&](int dc, int sc) {
            return static_cast<uint8_t>(
                std::min(255, static_cast<int>(dc + dc * (sc * s.a / 255.0) / 255.0 + 0.5)));
        };
        return Color4B(ch(d.r, s.r), ch(d.g, s.g), ch(d.b, s.b), 255);
    };
    for (const char* driver : {"software", "opengles2"}) {
        engine::Director::reset();
        testsupport::RenderHarness h(100, 100, driver);
        if (!h.ok()) {
            std::printf("skipping %s: %s\n", driver, h.error().c_str());
            continue;
        }
        const Path native = std::string(driver) == "software" ? Path::MultiplyTransparent : Path::CustomBlend;
        for (bool forceEmulation : {false, true}) {
            h.renderer().setLightenEmulationForced(forceEmulation);
            EXPECT_EQ(h.renderer().lightenPath(), forceEmulation ? Path::Emulated : native) << driver;
            Canvas c(under);
            auto opaque = spriteAt(rendertest::solid(20, 20, source), 30, 50);
            auto faint = spriteAt(rendertest::solid(20, 20, translucent), 70, 50);
            auto turned = spriteAt(rendertest::solid(20, 20, source), 50, 20);
            turned->setRotation(30);
            for (auto* s : {opaque.get(), faint.get(), turned.get()}) {
                s->setBlendFunc(engine::BlendFunc::lighten());
                c.root->addChild(s);
            }
            h.draw(c.root);
            SCOPED_TRACE(std::string(driver) + (forceEmulation ? " emulated" : " native"));
            EXPECT_COLOR(h.pixel(30, 50), expect(under, source));
            EXPECT_COLOR(h.pixel(70, 50), expect(under, translucent));
            EXPECT_COLOR(h.pixel(50, 20), expect(under, source));
            EXPECT_COLOR(h.pixel(50, 50), under); // between the sprites nothing changes
        }
    }
    engine::Director::reset();
}

TEST_F(RenderTest, RenderTextureHoldsWhatWasDrawnWithStraightAlpha) {
    auto rt = engine::RenderTexture::create(64, 32);
    ASSERT_TRUE(rt);
    auto red = spriteAt(rendertest::solid(16, 16, Color4B(255, 0, 0, 255)), 8, 8);
    auto faint = spriteAt(rendertest::solid(16, 16, Color4B(255, 255, 255, 255)), 40, 16);
    faint->setOpacity(128);
    ASSERT_TRUE(rt->begin());
    rt->render(red);
    rt->render(faint);
    rt->end();
    uint8_t px[4];
    ASSERT_TRUE(rt->readPixel(8, 8, px));
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[3], 255);
    ASSERT_TRUE(rt->readPixel(40, 16, px));
    EXPECT_NEAR(px[0], 255, 2); // not darkened by the transparent background
    EXPECT_NEAR(px[3], 128, 1);
    ASSERT_TRUE(rt->readPixel(40, 2, px));
    EXPECT_EQ(px[3], 0);

    std::string path = ::testing::TempDir() + "render_texture.png";
    ASSERT_TRUE(rt->saveToFile(path));
    std::string error;
    engine::sdl::SurfacePtr back = engine::sdl::ImageLoader::load(path, &error);
    ASSERT_TRUE(back) << error;
    EXPECT_EQ(back->w, 64);
    const auto* row = static_cast<const uint8_t*>(back->pixels) + (31 - 8) * back->pitch;
    EXPECT_EQ(row[8 * 4 + 0], 255);
    EXPECT_EQ(row[8 * 4 + 3], 255);

    // Shown as a node, the picture lands where the node is.
    Canvas c(Color4B(0, 0, 0, 255));
    rt->setPosition(50, 50);
    c.root->addChild(rt);
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(50 - 32 + 8, 50 - 16 + 8), Color4B(255, 0, 0, 255));
}

// Sizes a picture cannot have give no render texture; one dropped before end() leaves the frame drawable.
TEST_F(RenderTest, RenderTextureRefusesUnusableSizesAndMayBeDroppedWhileDrawing) {
    for (auto [w, h] :
         {std::pair{0, 16}, {16, 0}, {-4, 16}, {40000, 40000}, {1 << 20, 1 << 20}, {1 << 30, 2}})
        EXPECT_FALSE(engine::RenderTexture::create(w, h)) << w << " x " << h;

    auto rt = engine::RenderTexture::create(16, 16);
    ASSERT_TRUE(rt && rt->begin());
    rt = nullptr;
    Canvas c(Color4B(0, 0, 255, 255));
    harness->draw(c.root);
    EXPECT_COLOR(harness->pixel(50, 50), Color4B(0, 0, 255, 255));
}

TEST_F(RenderTest, MissingImageGivesNoSprite) {
    EXPECT_FALSE(engine::Sprite::create("/nonexistent/picture.png"));
    EXPECT_FALSE(engine::SpriteBatch::create("/nonexistent/picture.png"));
    EXPECT_FALSE(engine::NineSliceSprite::create("/nonexistent/picture.png"));
}

// A large picture whose every texel says where it is: red grows to the right, green downward. A quad
// drawn as two triangles that do not meet shows up as texels from the wrong place along its diagonal.
TEST(LargeSprite, EveryPixelShowsItsOwnTexel) {
    constexpr int kSide = 900, kWindow = 960;
    engine::Image surface(kSide, kSide);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x)
            rendertest::fill(surface, rendertest::Area{x, y, 1, 1},
                             Color4B(static_cast<uint8_t>(x * 255 / (kSide - 1)),
                                     static_cast<uint8_t>(y * 255 / (kSide - 1)), 128, 255));
    engine::Ptr<engine::Texture> gradient = engine::Texture::createWithImage(std::move(surface));
    struct Case {
        const char* name;
        float rotation, scaleX, scaleY;
        bool flipX, flipY;
        float parentScaleY = 1;
    } cases[] = {
        {"upright", 0, 1, 1, false, false},
        {"quarter turn of a mirrored, enlarged picture", 90, -1.25f, -1.25f, false, false},
        {"turned", 30, 0.9f, 0.9f, false, false},
        {"flipped both ways", 0, 1, 1, true, true},
        {"flipped upside down", 0, 0.95f, 0.95f, false, true},
        {"mirrored by its scale", 0, -1, 1, false, false},
        {"sheared by a squashed parent", 30, 1, 1, false, true, 0.8f},
    };
    engine::Director::reset();
    testsupport::RenderHarness h(kWindow, kWindow);
    ASSERT_TRUE(h.ok()) << h.error();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Canvas c(Color4B(0, 0, 0, 255), engine::Size(kWindow, kWindow));
        auto parent = engine::Node::create();
        parent->setScaleY(k.parentScaleY);
        c.root->addChild(parent);
        auto s = spriteAt(gradient, 480.3f, 479.6f / k.parentScaleY);
        s->setRotation(k.rotation);
        s->setScaleX(k.scaleX);
        s->setScaleY(k.scaleY);
        s->setFlipX(k.flipX);
        s->setFlipY(k.flipY);
        parent->addChild(s);
        h.draw(c.root);
        int wrong = 0, probed = 0;
        for (int y = 0; y < kWindow; y += 3)
            for (int x = 0; x < kWindow; x += 3) {
                engine::Vec2 p = s->convertToNodeSpace(engine::Vec2(x + 0.5f, y + 0.5f));
                if (p.x < 3 || p.y < 3 || p.x > kSide - 3 || p.y > kSide - 3)
                    continue;
                float column = k.flipX ? kSide - p.x : p.x, row = k.flipY ? p.y : kSide - p.y;
                Color4B want(static_cast<uint8_t>(column * 255 / (kSide - 1)),
                             static_cast<uint8_t>(row * 255 / (kSide - 1)), 128, 255);
                ++probed;
                if (!near(h.pixel(x, y), want, 3) && wrong++ < 3)
                    ADD_FAILURE() << "at " << x << "," << y << " got " << str(h.pixel(x, y)) << ", want "
                                  << str(want);
            }
        EXPECT_GT(probed, 10000);
        EXPECT_EQ(wrong, 0);
    }
    engine::Director::reset();
}

// Pieces turned by quarter turns tile the board: each must cover exactly the pixels whose centres lie
// inside it, whatever the parity of its size and the fraction of its position.
TEST_F(RenderTest, QuarterTurnedSpritesCoverThePixelsWhoseCentresTheyHold) {
    for (engine::Size size : {engine::Size(7, 4), engine::Size(8, 5)})
        for (engine::Vec2 at :
             {engine::Vec2(50.25f, 40.3f), engine::Vec2(50.75f, 40.5f), engine::Vec2(50, 40)})
            for (int rotation : {0, 90, 180, 270})
                for (float scale : {1.0f, 1.5f}) {
                    Canvas c(Color4B(0, 0, 0, 255));
                    auto s = spriteAt(rendertest::solid(static_cast<int>(size.width),
                                                        static_cast<int>(size.height),
                                                        Color4B(255, 255, 255, 255)),
                                      at.x, at.y);
                    s->setRotation(static_cast<float>(rotation));
                    s->setScale(scale);
                    c.root->addChild(s);
                    harness->draw(c.root);
                    const bool across = rotation % 180 != 0;
                    const float halfW = (across ? size.height : size.width) * scale / 2;
                    const float halfH = (across ? size.width : size.height) * scale / 2;
                    int wrong = 0;
                    for (int y = 0; y < 100; ++y)
                        for (int x = 0; x < 100; ++x) {
                            const float dx = std::fabs(x + 0.5f - at.x), dy = std::fabs(y + 0.5f - at.y);
                            if (std::fabs(dx - halfW) < 0.01f || std::fabs(dy - halfH) < 0.01f)
                                continue; // a centre right on an edge may go either way
                            if ((dx < halfW && dy < halfH) != (harness->pixel(x, y).r > 128))
                                ++wrong;
                        }
                    EXPECT_EQ(wrong, 0) << size.width << " x " << size.height << " at " << at.x << "," << at.y
                                        << " turned " << rotation << " scaled " << scale;
                }
}

namespace {

// The software renderer holds a frame's draws until it ends: reading the frame in the middle paints
// what came so far, and what comes after is painted as it comes, under the clips still pushed.
TEST_F(RenderTest, AFrameReadInTheMiddleGoesOnUnderItsClips) {
    engine::sdl::SdlRenderer& renderer = harness->renderer();
    const engine::AffineTransform identity = engine::AffineTransform::identity();
    const auto frame = [&](bool readInTheMiddle) {
        renderer.beginFrame();
        renderer.fillRect(identity, engine::Size(100, 100), Color4B(0, 0, 255, 255));
        renderer.pushClip(engine::Rect(0, 0, 50, 100)); // the left half
        renderer.fillRect(identity, engine::Size(100, 50), Color4B(255, 0, 0, 255));
        engine::sdl::SurfacePtr middle = readInTheMiddle ? renderer.capture() : nullptr;
        renderer.fillRect(identity, engine::Size(100, 100), Color4B(0, 255, 0, 128));
        renderer.popClip();
        renderer.endFrame();
        return middle;
    };
    frame(false);
    const engine::sdl::SurfacePtr middle = frame(true);
    ASSERT_TRUE(middle);
    const auto* lowerLeft = static_cast<const Uint8*>(middle->pixels) + 75 * middle->pitch + 25 * 4;
    EXPECT_EQ(lowerLeft[0], 255); // red so far, before the green half
    EXPECT_EQ(lowerLeft[1], 0);
    engine::sdl::SurfacePtr end = renderer.capture();
    const auto at = [&](int x, int yFromTop) {
        const auto* p = static_cast<const Uint8*>(end->pixels) + yFromTop * end->pitch + x * 4;
        return Color4B(p[0], p[1], p[2], 255);
    };
    EXPECT_COLOR(at(25, 75), Color4B(127, 128, 0, 255)); // red, then half green
    EXPECT_COLOR(at(25, 25), Color4B(0, 128, 127, 255)); // blue, then half green
    EXPECT_COLOR(at(75, 75), Color4B(0, 0, 255, 255));   // outside the clip: blue only
    EXPECT_COLOR(at(75, 25), Color4B(0, 0, 255, 255));
}

} // namespace
