#include "board/WholePixelTiles.h"

#include "engine/Renderer.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatch.h"

#include <gtest/gtest.h>

namespace {

using engine::Vec2;

// The pictures drawn from, in order, one entry per draw, with how many quads each draw had.
class DrawLog : public engine::Renderer {
public:
    struct Draw {
        const engine::Texture* texture;
        std::size_t quads;
    };
    std::vector<Draw> draws;
    void beginFrame() override {}
    void endFrame() override {}
    void fillRect(const engine::AffineTransform&, engine::Size, engine::Color4B) override {}
    void pushClip(engine::Rect) override {}
    void popClip() override {}
    void drawQuads(engine::Texture& texture, const engine::TexturedQuad*, std::size_t count,
                   engine::BlendFunc) override {
        draws.push_back({&texture, count});
    }
};

// A row of square tiles of a 10-pixel picture, each `width` points wide from x = 0: widths off whole
// pixels land the tiles' edges on pixels unevenly, so neighbouring tiles get copies of other sizes.
engine::Ptr<engine::SpriteBatch> RowOfTiles(int count, float width, float step) {
    engine::Image picture(10, 10);
    std::fill(picture.pixels.begin(), picture.pixels.end(), std::uint8_t{200});
    engine::Ptr<engine::SpriteBatch> batch =
        engine::SpriteBatch::createWithTexture(engine::Texture::createWithImage(std::move(picture)).get());
    for (int i = 0; i < count; ++i) {
        engine::Ptr<engine::Sprite> tile = engine::Sprite::createWithTexture(batch->getTexture());
        tile->setAnchorPoint(Vec2(0, 0));
        tile->setPosition(static_cast<float>(i) * step, 0);
        tile->setScale(width / 10);
        batch->addChild(tile);
    }
    return batch;
}

std::size_t QuadsIn(const std::vector<DrawLog::Draw>& draws) {
    std::size_t quads = 0;
    for (const DrawLog::Draw& draw : draws)
        quads += draw.quads;
    return quads;
}

} // namespace

TEST(WholePixelTilesTest, TilesApartGoAsOneDrawPerCopy) {
    engine::Ptr<engine::SpriteBatch> batch = RowOfTiles(12, 6.5f, 6.5f);
    DrawLog log;
    WholePixelTiles(*batch).draw(log, engine::AffineTransform());
    ASSERT_EQ(QuadsIn(log.draws), 12u);
    EXPECT_EQ(log.draws.size(), 2u) << "tiles 6 and 7 pixels wide, one draw each";
    EXPECT_NE(log.draws.front().texture, log.draws.back().texture);
}

TEST(WholePixelTilesTest, OverlappingTilesKeepTheirOrder) {
    engine::Ptr<engine::SpriteBatch> batch = RowOfTiles(12, 6.5f, 5.5f);
    DrawLog log;
    WholePixelTiles(*batch).draw(log, engine::AffineTransform());
    ASSERT_EQ(QuadsIn(log.draws), 12u);
    EXPECT_GT(log.draws.size(), 2u) << "a tile over the one before must still be drawn after it";
}
