// A GPU renderer holds a large picture of which only small pieces show as those pieces alone. These
// tests hold the packing to what it promises (what is cut away is clear, pieces are found again, the
// texture is small) and the pixels drawn from the pieces to the pixels drawn from the whole picture.
#include "engine/sdl/PatchedTexture.h"
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"

#include "engine/AudioDevice.h"
#include "engine/Backend.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"
#include "engine/TextureCache.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using engine::Color4B;
using engine::TexturedQuad;
using engine::sdl::PatchedTexture;
using engine::sdl::TexelCoverage;

namespace {

constexpr int kSheetWidth = 1024, kSheetHeight = 640, kCell = 100;

// Cells of kCell texels, each a soft-edged block inside a clear margin of 10 (the top-left one has none,
// so its piece meets the picture's edges). Colours change from texel to texel, clear texels included,
// so that a sample mixed from the wrong texels shows.
engine::Image sheetPicture() {
    engine::Image image(kSheetWidth, kSheetHeight);
    for (int y = 0; y < kSheetHeight; ++y)
        for (int x = 0; x < kSheetWidth; ++x) {
            const int cx = x % kCell, cy = y % kCell;
            const int margin = x < kCell && y < kCell ? 0 : 10;
            const int inside =
                std::min({cx - margin, cy - margin, kCell - 1 - margin - cx, kCell - 1 - margin - cy});
            std::uint8_t* p = image.row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 7);
            p[1] = static_cast<std::uint8_t>(y * 5);
            p[2] = static_cast<std::uint8_t>((x ^ y) * 3);
            p[3] = inside < 0 ? 0 : inside >= 6 ? 255 : static_cast<std::uint8_t>(40 + inside * 35);
        }
    return image;
}

// A wide clear picture with one small disc in it (a logo piece).
engine::Image logoPicture() {
    engine::Image image(1000, 600);
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) {
            const float d = std::hypot(static_cast<float>(x) - 700.5f, static_cast<float>(y) - 200.5f);
            std::uint8_t* p = image.row(y) + x * 4;
            p[0] = static_cast<std::uint8_t>(x * 3);
            p[1] = static_cast<std::uint8_t>(200 - y);
            p[2] = 90;
            p[3] = static_cast<std::uint8_t>(std::clamp((60 - d) * 40.0f, 0.0f, 255.0f));
        }
    return image;
}

// An upright quad over texels [x0, x1) x [y0, y1) of the picture, drawn over the same pixels.
TexturedQuad quadOver(float x0, float y0, float x1, float y1) {
    TexturedQuad q;
    q.corners[0] = {engine::Vec2(x0, -y1), engine::Vec2(x0, y1)};
    q.corners[1] = {engine::Vec2(x1, -y1), engine::Vec2(x1, y1)};
    q.corners[2] = {engine::Vec2(x1, -y0), engine::Vec2(x1, y0)};
    q.corners[3] = {engine::Vec2(x0, -y0), engine::Vec2(x0, y0)};
    q.color = Color4B(255, 255, 255, 255);
    return q;
}

// The picture's first rows handed over a few at a time, as a file read row by row hands them.
bool inStrips(const engine::Image& picture, int rows, const PatchedTexture::StripSink& sink) {
    constexpr int kLines = 7;
    for (int y = 0; y < rows; y += kLines) {
        engine::Image strip(picture.width, std::min(kLines, rows - y));
        for (int row = 0; row < strip.height; ++row)
            std::copy_n(picture.row(y + row), picture.pitch(), strip.row(row));
        sink(strip, 0, y);
    }
    return true;
}

std::vector<std::uint8_t> frameOf(testsupport::RenderHarness& harness, engine::Node* root, bool patches) {
    harness.renderer().setPatchesUsed(patches);
    harness.draw(root);
    const SDL_Surface* f = harness.frame();
    const auto* p = static_cast<const std::uint8_t*>(f->pixels);
    return std::vector<std::uint8_t>(p, p + static_cast<std::ptrdiff_t>(f->pitch) * f->h);
}

} // namespace

TEST(PatchedTexture, CutsQuadsToWhatShowsAndPacksOnlyThePiecesDrawn) {
    engine::Director::reset();
    testsupport::RenderHarness harness(64, 64, "opengles2");
    if (!harness.ok()) {
        GTEST_SKIP() << "no GL renderer: " << harness.error();
    }
    const engine::Image sheet = sheetPicture();
    const TexelCoverage coverage = TexelCoverage::of(sheet);
    PatchedTexture patches(kSheetWidth, kSheetHeight);

    // A cell is cut to its block and the texel around it; a quad over clear texels alone goes.
    const TexturedQuad cells[] = {quadOver(300, 200, 400, 300), quadOver(0, 0, 100, 100),
                                  quadOver(593, 130.5f, 606, 170)};
    std::vector<TexturedQuad> cut;
    ASSERT_TRUE(PatchedTexture::cut(coverage, cells, 3, cut));
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].corners[3].texel, engine::Vec2(309, 209));
    EXPECT_EQ(cut[0].corners[1].texel, engine::Vec2(391, 291));
    EXPECT_NEAR(cut[0].corners[3].position.x, 309, 1e-3); // the same map from texels to places
    EXPECT_NEAR(cut[0].corners[3].position.y, -209, 1e-3);
    EXPECT_EQ(cut[1].corners[3].texel, engine::Vec2(0, 0));

    SDL_Renderer* renderer = harness.renderer().sdlRenderer();
    auto picture = [&](const PatchedTexture::StripSink& sink) { return inStrips(sheet, kSheetHeight, sink); };
    int replaced = 0;
    EXPECT_FALSE(patches.holds(cut.data(), cut.size()));
    ASSERT_TRUE(patches.add(renderer, picture, cut.data(), cut.size(), [&] { ++replaced; }));
    EXPECT_TRUE(patches.holds(cut.data(), cut.size()));
    EXPECT_EQ(replaced, 0);
    EXPECT_LE(static_cast<long>(patches.width()) * patches.height(), (kSheetWidth + 2) * 128L);

    // Moved onto their pieces, the texels keep their size and land inside the texture.
    std::vector<TexturedQuad> moved;
    patches.moved(cut.data(), cut.size(), moved);
    for (std::size_t i = 0; i < moved.size(); ++i) {
        const TexturedQuad& q = moved[i];
        EXPECT_EQ(q.corners[1].texel.x - q.corners[0].texel.x,
                  cut[i].corners[1].texel.x - cut[i].corners[0].texel.x);
        for (const TexturedQuad::Corner& c : q.corners) {
            EXPECT_GE(c.texel.x, 1.0f);
            EXPECT_LE(c.texel.x, static_cast<float>(patches.width() - 1));
            EXPECT_LE(c.texel.y, static_cast<float>(patches.height() - 1));
        }
    }

    // Pieces past the first shelf's rows need a taller texture: what was held is let go first.
    std::vector<TexturedQuad> more;
    for (int i = 0; i < 30; ++i)
        more.push_back(quadOver(
            static_cast<float>(i % 10 * kCell), static_cast<float>(i / 10 * kCell + kCell),
            static_cast<float>(i % 10 * kCell + kCell), static_cast<float>(i / 10 * kCell + 2 * kCell)));
    ASSERT_TRUE(PatchedTexture::cut(coverage, more.data(), more.size(), cut));
    ASSERT_TRUE(patches.add(renderer, picture, cut.data(), cut.size(), [&] { ++replaced; }));
    EXPECT_EQ(replaced, 1);
    EXPECT_TRUE(patches.holds(cut.data(), cut.size()));

    // The whole picture is no small piece of it; a quad that is no parallelogram cannot be cut.
    const TexturedQuad whole = quadOver(0, 0, kSheetWidth, kSheetHeight);
    ASSERT_TRUE(PatchedTexture::cut(coverage, &whole, 1, cut));
    EXPECT_FALSE(patches.add(renderer, picture, cut.data(), cut.size(), [] {}));
    TexturedQuad bent = quadOver(300, 200, 400, 300);
    bent.corners[2].position.x += 5;
    EXPECT_FALSE(PatchedTexture::cut(coverage, &bent, 1, cut));
    patches.destroy();

    // A picture whose strips give out before the pieces' rows (a file cut short) packs nothing.
    PatchedTexture shortOfRows(kSheetWidth, kSheetHeight);
    ASSERT_TRUE(PatchedTexture::cut(coverage, more.data(), more.size(), cut));
    EXPECT_FALSE(shortOfRows.add(
        renderer, [&](const PatchedTexture::StripSink& sink) { return inStrips(sheet, 250, sink); },
        cut.data(), cut.size(), [] {}));
    shortOfRows.destroy();
    engine::Director::reset();
}

// Glyph-like cells scaled by uneven factors at fractional positions, turned a quarter and less, faded,
// tinted, added, overlapping in a batch, cut through the middle of a block, and a mostly clear picture
// drawn whole: the pixels from the
// pieces are the pixels from the whole pictures.
TEST(PatchedTexture, DrawsThePixelsOfTheWholePicture) {
    engine::Director::reset();
    testsupport::RenderHarness harness(240, 240, "opengles2");
    if (!harness.ok()) {
        GTEST_SKIP() << "no GL renderer: " << harness.error();
    }
    engine::Ptr<engine::Node> root = engine::Node::create();
    for (int i = 0; i < 12; ++i) { // opaque stripes beneath, so that a wrong blend shows
        engine::Image stripe(20, 240);
        for (std::size_t p = 0; p < stripe.pixels.size(); p += 4) {
            stripe.pixels[p] = static_cast<std::uint8_t>(i * 20);
            stripe.pixels[p + 1] = 90;
            stripe.pixels[p + 2] = static_cast<std::uint8_t>(250 - i * 20);
            stripe.pixels[p + 3] = 255;
        }
        auto s = engine::Sprite::createWithTexture(engine::Texture::createWithImage(std::move(stripe)));
        s->setPosition(static_cast<float>(i * 20 + 10), 120);
        root->addChild(s);
    }
    auto sheet = engine::Texture::createWithImage(sheetPicture());
    auto cell = [&](int column, int row, float x, float y, float scale, float rotation) {
        auto s = engine::Sprite::createWithTexture(
            sheet,
            engine::Rect(static_cast<float>(column * kCell), static_cast<float>(row * kCell), kCell, kCell));
        s->setPosition(x, y);
        s->setScaleX(scale);
        s->setScaleY(scale * 1.17f);
        s->setRotation(rotation);
        root->addChild(s);
        return s;
    };
    cell(0, 0, 50.3f, 60.7f, 0.77f, 0);
    cell(3, 2, 150.45f, 50.2f, 0.61f, 90);
    cell(5, 1, 60.6f, 170.35f, 1.3f, 0)->setOpacity(190);
    cell(9, 5, 180.2f, 170.8f, 0.7f, 0)->setColor(engine::Color3B(255, 120, 40));
    cell(7, 4, 120.5f, 120.5f, 0.5f, 17);
    cell(2, 3, 200.5f, 110.5f, 0.45f, 0)->setBlendFunc(engine::BlendFunc::additive());
    // A rectangle through the middle of a block, magnified: its edge samples mix the texels beyond it.
    auto middle = engine::Sprite::createWithTexture(sheet, engine::Rect(320, 215, 40, 30));
    middle->setPosition(70.5f, 120.25f);
    middle->setScale(2.3f);
    root->addChild(middle);
    auto batch = engine::SpriteBatch::createWithTexture(sheet);
    for (float x : {100.25f, 125.75f}) {
        auto s = batch->createSprite();
        s->setTextureRect(engine::Rect(4 * kCell, 3 * kCell, kCell, kCell));
        s->setPosition(x, 215.5f);
        s->setScale(0.55f);
        batch->addChild(s);
    }
    root->addChild(batch);
    auto logo = engine::Sprite::createWithTexture(engine::Texture::createWithImage(logoPicture()));
    logo->setPosition(110.3f, 100.6f);
    logo->setScale(0.23f);
    root->addChild(logo);

    const std::vector<std::uint8_t> patched = frameOf(harness, root, true);
    const std::vector<std::uint8_t> whole = frameOf(harness, root, false);
    EXPECT_LE(rendertest::largestDifference(patched, whole), 2);
    engine::Director::reset();
}

namespace {

// The backend in use, counting the pictures it decodes whole (what strips spare).
class WholeDecodes : public engine::Backend {
public:
    WholeDecodes() : inner_(engine::Backend::current()) { engine::Backend::install(this); }
    ~WholeDecodes() override { engine::Backend::install(&inner_); }
    int count = 0;

    bool decodeImage(const std::string& path, engine::Image& out, std::string* error) override {
        ++count;
        return inner_.decodeImage(path, out, error);
    }
    bool decodeImageWith(const std::string& path, const engine::ImageRecipe& recipe, engine::Image& out,
                         std::string* error) override {
        ++count;
        return inner_.decodeImageWith(path, recipe, out, error);
    }
    bool decodeImageStrips(const std::string& path, const engine::ImageRecipe& recipe, int lines,
                           const Strips& sink, std::string* error) override {
        return inner_.decodeImageStrips(path, recipe, lines, sink, error);
    }
    bool savePng(const engine::Image& image, const std::string& path, std::string* error) override {
        return inner_.savePng(image, path, error);
    }
    bool canOpenFont(const std::string& path, int pixelSize) override {
        return inner_.canOpenFont(path, pixelSize);
    }
    engine::Image renderText(const std::string& fontPath, int pixelSize, const std::string& text,
                             int wrapWidth, engine::TextAlign align) override {
        return inner_.renderText(fontPath, pixelSize, text, wrapWidth, align);
    }
    std::unique_ptr<engine::AudioDevice> openAudio(std::string* error) override {
        return inner_.openAudio(error);
    }

private:
    engine::Backend& inner_;
};

} // namespace

// Font pages read from their files for their pieces are never held decoded: the pieces a label needs
// are copied out of the page's strips as its file is read, and what is drawn from them is what the
// whole pages give. Nor is a large opaque picture, found so from its strips.
TEST(PatchedTexture, NeverHoldsAPageReadFromItsFile) {
    engine::Director::reset();
    testsupport::RenderHarness harness(240, 240, "opengles2");
    if (!harness.ok()) {
        GTEST_SKIP() << "no GL renderer: " << harness.error();
    }
    std::vector<engine::Ptr<engine::Texture>> pages;
    for (const char* name : {"patched_page_a.png", "patched_page_b.png"}) {
        const std::string path = ::testing::TempDir() + name;
        ASSERT_TRUE(engine::Backend::current().savePng(sheetPicture(), path, nullptr));
        pages.push_back(engine::TextureCache::instance().addImage(path));
        ASSERT_TRUE(pages.back() && pages.back()->pixelsReleased());
    }
    auto root = engine::Node::create();
    auto glyph = [&](int page, int column) {
        auto s = engine::Sprite::createWithTexture(
            pages[page], engine::Rect(static_cast<float>(column * kCell), kCell, kCell, kCell));
        s->setPosition(static_cast<float>(column * 20 + 50), 120);
        s->setScale(0.2f);
        root->addChild(s);
    };
    glyph(0, 1);
    glyph(0, 2); // a second label of the same font
    glyph(1, 1);
    glyph(0, 1); // its piece is packed already
    glyph(0, 3); // a new piece of the first page
    std::vector<std::uint8_t> patched;
    {
        WholeDecodes decodes;
        patched = frameOf(harness, root, true);
        EXPECT_EQ(decodes.count, 0);
    }
    EXPECT_TRUE(pages[0]->pixelsReleased() && pages[1]->pixelsReleased());
    EXPECT_TRUE(frameOf(harness, root, false) == patched);

    // A large picture its survey finds opaque is no page: it goes up whole, but a strip at a time, with
    // the pixels of the same picture made in memory.
    engine::Image opaque = sheetPicture();
    for (std::size_t i = 3; i < opaque.pixels.size(); i += 4)
        opaque.pixels[i] = 255;
    const std::string path = ::testing::TempDir() + "patched_opaque.png";
    ASSERT_TRUE(engine::Backend::current().savePng(opaque, path, nullptr));
    auto frameShowing = [&](const engine::Ptr<engine::Texture>& picture) {
        auto shown = engine::Node::create();
        auto s = engine::Sprite::createWithTexture(picture, engine::Rect(130, 70, 240, 240));
        s->setPosition(120, 120);
        shown->addChild(s);
        return frameOf(harness, shown, true);
    };
    std::vector<std::uint8_t> opaqueFromFile;
    {
        WholeDecodes decodes;
        const engine::Ptr<engine::Texture> fromFile = engine::TextureCache::instance().addImage(path);
        ASSERT_TRUE(fromFile && fromFile->pixelsReleased());
        opaqueFromFile = frameShowing(fromFile);
        EXPECT_EQ(decodes.count, 0);
    }
    EXPECT_TRUE(frameShowing(engine::Texture::createWithImage(opaque)) == opaqueFromFile);
    pages.clear();
    engine::TextureCache::instance().removeAllTextures();
    engine::Director::reset();
}
