/*
 * Draws through the GLES renderer into an offscreen surface and reads pixels back, to check
 * orientation, clipping, tinting, render targets and re-uploading. The fixture makes the surface,
 * then the renderer, and opens a frame, so a test can draw at once. Two directions of y meet here:
 * drawing counts upward from the bottom, while surface.pixel and the rows of an image or target
 * count down from the top.
 */
#include "../../support/OffscreenGles.h"

#include "engine/Texture.h"
#include "engine/gles/GlesRenderer.h"

#include <gtest/gtest.h>

#include <memory>

using engine::AffineTransform;
using engine::Color4B;
using engine::Rect;
using engine::Size;
using engine::gles::GlesRenderer;

namespace {

constexpr int kWidth = 64;
constexpr int kHeight = 48;
// Packed as red, green, blue, alpha from the highest byte down, the form surface.pixel returns.
constexpr std::uint32_t kBlack = 0x000000ff;
constexpr std::uint32_t kRed = 0xff0000ff;
constexpr std::uint32_t kBlue = 0x0000ffff;

class GlesRendererTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no test draws through a missing
        // renderer.
        ASSERT_EQ(surface.problem(), "");
        renderer = std::make_unique<GlesRenderer>(kWidth, kHeight);
        ASSERT_TRUE(renderer->isReady());
        renderer->beginFrame();
    }

    // The quad covering a w x h picture with its lower-left corner at (x, y), in view coordinates.
    static engine::TexturedQuad quad(float x, float y, float w, float h) {
        engine::TexturedQuad q;
        // Positions run upward but texture coordinates run down from the picture's top row, so the
        // lower corners take h and the upper ones 0.
        q.corners[0] = {{x, y}, {0, h}};
        q.corners[1] = {{x + w, y}, {w, h}};
        q.corners[2] = {{x + w, y + h}, {w, 0}};
        q.corners[3] = {{x, y + h}, {0, 0}};
        q.color = Color4B(255, 255, 255, 255);
        return q;
    }

    // Declared before the renderer and so destroyed after it: the renderer goes while its surface
    // still exists.
    OffscreenGles surface{kWidth, kHeight};
    std::unique_ptr<GlesRenderer> renderer;
};

// View coordinates run upward from the bottom-left; the host reads its surface from the top.
TEST_F(GlesRendererTest, ARectangleLandsWhereTheViewPutsItAndAClipCutsIt) {
    renderer->fillRect(AffineTransform::translation(8, 4), Size(10, 6), Color4B(255, 0, 0, 255));
    // The rectangle covers x 8..18 and y 4..10. Row 48 - 7 = 41 from the top is y 6 from the
    // bottom, inside it; row 7 would be painted only if y were flipped, and x 19 is past the right
    // edge.
    EXPECT_EQ(surface.pixel(12, kHeight - 7), kRed);
    EXPECT_EQ(surface.pixel(12, 7), kBlack) << "drawn upside down";
    EXPECT_EQ(surface.pixel(19, kHeight - 7), kBlack);

    renderer->pushClip(Rect(30, 0, 10, 48));
    renderer->pushClip(Rect(0, 0, 35, 48)); // nested: only x 30..35 stays
    renderer->fillRect(AffineTransform::identity(), Size(kWidth, kHeight), Color4B(0, 0, 255, 255));
    renderer->popClip();
    renderer->popClip();
    // 37 lies in the first clip only and 28 in the second only, so both stay black only if the
    // nested clips intersect.
    EXPECT_EQ(surface.pixel(32, 20), kBlue);
    EXPECT_EQ(surface.pixel(37, 20), kBlack);
    EXPECT_EQ(surface.pixel(28, 20), kBlack);

    // Half-transparent paint over an opaque surface leaves it opaque.
    renderer->fillRect(AffineTransform::identity(), Size(kWidth, kHeight), Color4B(255, 255, 255, 128));
    // Blending alpha with the colour's factors would leave about 191 here: 128 * 128 / 255 + 127.
    EXPECT_EQ(surface.pixel(50, 20) & 0xff, 0xffu);
}

TEST_F(GlesRendererTest, APictureIsDrawnTheRightWayUpAndTintedByItsQuad) {
    // Two rows: red on top, blue below.
    engine::Image image(2, 2);
    for (int x = 0; x < 2; ++x) {
        std::uint8_t* top = image.row(0) + x * 4;
        std::uint8_t* bottom = image.row(1) + x * 4;
        top[0] = 255, top[3] = 255;
        bottom[2] = 255, bottom[3] = 255;
    }
    engine::Ptr<engine::Texture> texture = engine::Texture::createWithImage(image);
    // The positions are scaled by 16 below and the texture coordinates are not, so the 2 x 2
    // picture fills 32 x 32 and each of its rows is 16 high.
    engine::TexturedQuad q = quad(0, 0, 2, 2);
    for (auto& c : q.corners)
        c.position = c.position * 16.0f;
    renderer->drawQuads(*texture, &q, 1, engine::BlendFunc::normal());
    // Row 48 - 30 = 18 from the top is y 29, in the upper half (16..32); row 46 is y 1, in the
    // lower half. Both are far from the seam at 16, where filtering could mix the rows.
    EXPECT_EQ(surface.pixel(2, kHeight - 30), kRed) << "the picture's top row is at the top";
    EXPECT_EQ(surface.pixel(2, kHeight - 2), kBlue);
    EXPECT_NE(texture->upload(), nullptr);

    // Black with full alpha turns the red to 0 and keeps the quad opaque, so it covers the first
    // drawing.
    q.color = Color4B(0, 0, 0, 255);
    renderer->drawQuads(*texture, &q, 1, engine::BlendFunc::normal());
    EXPECT_EQ(surface.pixel(2, kHeight - 30), kBlack) << "the quad's colour multiplies the picture";
}

TEST_F(GlesRendererTest, ARenderTargetKeepsWhatWasDrawnIntoItWithItsRowsFromTheTop) {
    engine::Ptr<engine::Texture> target = engine::Texture::createBlank(8, 4);
    ASSERT_TRUE(renderer->beginTarget(*target));
    // y 2..4 is the upper half of a target 4 high, which reads back as rows 0 and 1.
    renderer->fillRect(AffineTransform::translation(0, 2), Size(8, 2), Color4B(0, 255, 0, 255));
    renderer->endTarget();
    std::uint8_t rgba[4];
    ASSERT_TRUE(target->readPixel(3, 0, rgba));
    EXPECT_EQ(rgba[1], 255) << "the upper half is green";
    ASSERT_TRUE(target->readPixel(3, 3, rgba));
    EXPECT_EQ(rgba[3], 0) << "the lower half stays transparent";
    // Drawing goes back to the surface, full size.
    renderer->fillRect(AffineTransform::identity(), Size(kWidth, kHeight), Color4B(255, 0, 0, 255));
    // This corner stays unpainted if the 8 x 4 viewport of the target is left in place.
    EXPECT_EQ(surface.pixel(kWidth - 1, 0), kRed);
}

TEST_F(GlesRendererTest, AnUploadOutlivingItsRendererIsDroppedAndTheNextRendererUploadsAgain) {
    engine::Ptr<engine::Texture> texture = engine::Texture::createWithImage(engine::Image(4, 4));
    engine::TexturedQuad q = quad(0, 0, 4, 4);
    renderer->drawQuads(*texture, &q, 1, engine::BlendFunc::normal());
    // The id is copied out because the upload it belongs to is replaced below.
    const std::uint64_t first = texture->upload()->ownerId;
    // The new renderer is built before the assignment destroys the old one, so both exist for a
    // moment and need different ids.
    renderer = std::make_unique<GlesRenderer>(kWidth, kHeight); // a re-created surface
    renderer->beginFrame();
    renderer->drawQuads(*texture, &q, 1, engine::BlendFunc::normal());
    ASSERT_NE(texture->upload(), nullptr);
    EXPECT_NE(texture->upload()->ownerId, first);
}

} // namespace
