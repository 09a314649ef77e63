#include "BoardFixture.h"

#include "../support/RenderHarness.h"
#include "engine/LayerColor.h"
#include "engine/sdl/ImageLoader.h"

#include <SDL.h>

namespace {

// The board's frame and grid shown from the backdrop's pictures against the same layers drawn as they
// are: the first frame of a board in a new place draws the layers, the next one the pictures.
class BoardBackdropTest : public BoardFixture {
protected:
    struct Frame {
        engine::sdl::SurfacePtr pixels;
        double blended = 0;
    };

    void SetUp() override {
        testsupport::RenderHarness::useHeadlessDrivers();
        BoardFixture::SetUp();
        render =
            std::make_unique<testsupport::RenderHarness>(static_cast<int>(kWidth), static_cast<int>(kHeight));
        ASSERT_TRUE(render->ok()) << render->error();
        render->renderer().setRepaintWhole(true); // the blended counts are of whole frames
        // Grey beneath, so that the outline's lightening shows.
        scene->addChild(engine::LayerColor::create(engine::Color4B(90, 100, 120, 255)), -1);
    }

    void TearDown() override {
        render.reset();
        BoardFixture::TearDown();
    }

    Frame Draw() {
        render->drawScene();
        return Frame{engine::sdl::ImageLoader::toRgba(render->frame()), render->renderer().blendedPixels()};
    }

    // The largest difference of a colour channel between two frames of the board, away from its grid
    // lines and on them: the pictures draw each line on whole pixels, the layers where it falls between
    // them.
    struct Difference {
        int offLines = 0;
        int onLines = 0;
    };

    Difference Compare(const Frame& a, const Frame& b) const {
        const float kNear = 2.5f; // pixels from a line's middle: the layers may draw it a pixel aside
        const int n = static_cast<int>(std::lround(std::sqrt(board->squareDraws.size())));
        auto nearLine = [&](int x, int row) {
            for (int i = 0; i <= n; ++i) {
                if (std::fabs(x + 0.5f - board->GetX(i)) < kNear ||
                    std::fabs(kHeight - row - 0.5f - board->GetY(i)) < kNear)
                    return true;
            }
            return false;
        };
        Difference d;
        for (int row = 0; row < a.pixels->h; ++row) {
            const auto* p = static_cast<const uint8_t*>(a.pixels->pixels) + row * a.pixels->pitch;
            const auto* q = static_cast<const uint8_t*>(b.pixels->pixels) + row * b.pixels->pitch;
            for (int x = 0; x < a.pixels->w; ++x) {
                int& largest = nearLine(x, row) ? d.onLines : d.offLines;
                for (int c = 0; c < 4; ++c)
                    largest = std::max(largest, std::abs(p[x * 4 + c] - q[x * 4 + c]));
            }
        }
        return d;
    }

    static void ExpectAlike(const Difference& d) {
        EXPECT_LE(d.offLines, 4);
        EXPECT_LE(d.onLines, 12);
    }

    // The board's outline, the one child drawn with the lighten blend.
    engine::Texture* OutlineTexture() const {
        for (const auto& child : board->getChildren())
            if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
                sprite && sprite->getBlendFunc() == engine::BlendFunc::lighten())
                return sprite->getTexture();
        return nullptr;
    }

    std::unique_ptr<testsupport::RenderHarness> render;
};

TEST_F(BoardBackdropTest, PicturesLookLikeTheLayersWithLessBlending) {
    Show("5;0,1,2;20,21,22");
    const Frame layers = Draw();
    const Frame pictures = Draw();
    ExpectAlike(Compare(layers, pictures));
    EXPECT_LT(pictures.blended, 0.75 * layers.blended) << "the second frame is drawn from the pictures";
}

// Covering squares changes the grid (covered squares show another image): the picture follows.
TEST_F(BoardBackdropTest, PictureFollowsTheCoveredSquares) {
    const std::string level = "5;0,1,2,3,8;20,21,22";
    Show(level);
    Draw();
    Draw();
    Drag({0, 1, 2, 3, 8, 7, 6, 5});
    const Frame fromPictures = Draw();

    scene->removeChild(board);
    Show(level);
    Drag({0, 1, 2, 3, 8, 7, 6, 5});
    const Frame fromLayers = Draw();
    ExpectAlike(Compare(fromLayers, fromPictures));
}

// A board that takes no moves (a won one) lets its layers' uploads go once its pictures stand for them;
// when it takes moves again, the first one that changes the squares reads them again.
TEST_F(BoardBackdropTest, ABoardTakingNoMovesLetsItsLayersUploadsGo) {
    const std::string level = "5;0,1,2,3,8;20,21,22";
    Show(level);
    board->touchEnabled = false;
    Draw();
    Draw();
    engine::Texture* fill = nullptr;
    for (const auto& child : board->getChildren())
        if (auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            sprite && sprite->getTexture() &&
            sprite->getTexture()->sourceFile().find("board_fill") != std::string::npos)
            fill = sprite->getTexture();
    ASSERT_NE(fill, nullptr);
    EXPECT_EQ(fill->upload(), nullptr);

    board->touchEnabled = true;
    Drag({0, 1, 2, 3, 8, 7, 6, 5});
    const Frame fromPictures = Draw();
    EXPECT_NE(fill->upload(), nullptr);
    scene->removeChild(board);
    Show(level);
    Drag({0, 1, 2, 3, 8, 7, 6, 5});
    ExpectAlike(Compare(Draw(), fromPictures));
}

// A board on the move (a sliding transition) draws its layers until it rests, then new pictures. The
// outline's own upload is let go of while its picture stands in for it, and made again from its file.
TEST_F(BoardBackdropTest, BoardOnTheMoveDrawsItsLayersUntilItRests) {
    Show("5;0,1,2;20,21,22");
    Draw();
    const double fromPictures = Draw().blended;
    ASSERT_NE(OutlineTexture(), nullptr);
    EXPECT_EQ(OutlineTexture()->upload(), nullptr);
    board->setPosition(board->getPosition() + engine::Vec2(0.4f, 0));
    const Frame moving = Draw();
    EXPECT_NE(OutlineTexture()->upload(), nullptr);
    EXPECT_GT(moving.blended, 1.3 * fromPictures);
    const Frame resting = Draw();
    EXPECT_NEAR(resting.blended, fromPictures, 0.01 * fromPictures);
    ExpectAlike(Compare(moving, resting));
    board->setPosition(board->getPosition() + engine::Vec2(3, -2)); // whole pixels: the pictures move
    EXPECT_NEAR(Draw().blended, fromPictures, 0.01 * fromPictures);
}

} // namespace
