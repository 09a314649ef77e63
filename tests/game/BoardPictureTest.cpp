/*
 * Draws the board picture used on the end panel and in posts, and checks it by comparing pixels at
 * the centres of squares. PictureSpot works out where a square lands, and Difference compares two
 * pictures there, so a pipe shows up as a large change against a picture without it. StateOf
 * copies the flows before a drawing, to prove that the model comes back unchanged. The later tests
 * follow the picture's life: the writer offered to hosts, the textures loaded for it, and saving
 * it after a GL renderer has released its pixels.
 */
#include "GameFixture.h"

#include "../engine/RenderTestSupport.h"
#include "../support/RenderHarness.h"
#include "engine/Backend.h"
#include "engine/FileUtils.h"
#include "engine/Image.h"
#include "engine/Texture.h"
#include "engine/TextureCache.h"
#include "game/BoardPicture.h"
#include "game/EndLevelLayer.h"
#include "model/MyGame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>

namespace {

// Where a square's centre lands in the picture: the board is laid out in 512 x 512, scaled by 0.55,
// turned 2.4 degrees counter-clockwise and centred at (373, 296).
engine::Vec2 PictureSpot(MyGame& game, int square) {
    // A separate board is laid out just to get the square's centre, so the game screen's own board
    // isn't touched.
    engine::Ptr<MyBoard> board = MyBoard::create(nullptr, MyBoard::Callback(), false, true);
    board->InitGame(&game, engine::Rect(0, 0, 512, 512), false);
    const engine::Vec2 centre = board->squareDraws.at(static_cast<std::size_t>(square))->centre;
    const float x = centre.x + board->offsetX, y = centre.y + board->offsetY;
    // The model is borrowed from the caller, so the board lets go of it before it is destroyed on
    // return.
    board->game = nullptr;
    const float a = 2.4f * static_cast<float>(M_PI) / 180;
    // The point is turned about the origin, shrunk and then moved. A point at (0, 0) lands on
    // (373, 296), and one at (100, 0) lands near (427.9, 298.3).
    return engine::Vec2(373 + 0.55f * (x * std::cos(a) - y * std::sin(a)),
                        296 + 0.55f * (x * std::sin(a) + y * std::cos(a)));
}

// Adds up the differences of red, green and blue, from 0 for equal to 765 for black against white;
// alpha is left out. A spot that can't be read gives -1, which fails the checks that ask for more
// than 60.
int Difference(engine::RenderTexture& a, engine::RenderTexture& b, engine::Vec2 at) {
    std::uint8_t pa[4], pb[4];
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (!a.readPixel(x, y, pa) || !b.readPixel(x, y, pb))
        return -1;
    int sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += std::abs(pa[i] - pb[i]);
    return sum;
}

// Holds copies and not pointers, so a state taken before a drawing can't change along with the
// model.
struct FlowState {
    std::vector<int> squares;
    bool hidden;
    bool operator==(const FlowState&) const = default;
};

std::vector<FlowState> StateOf(const MyGame& game) {
    std::vector<FlowState> state;
    for (const auto& flow : game.paths)
        state.push_back({flow->squares, flow->hidden});
    return state;
}

// Longest solution first, ties in level order; the picture shows the pipes of the two in the middle.
std::vector<const MyPath*> LengthOrder(const MyGame& game) {
    // The pointers belong to the game's paths and are good only as long as that list keeps its
    // flows.
    std::vector<const MyPath*> byLength;
    for (const auto& flow : game.paths)
        byLength.push_back(flow.get());
    std::stable_sort(byLength.begin(), byLength.end(), [](const MyPath* a, const MyPath* b) {
        return a->solution.size() > b->solution.size();
    });
    return byLength;
}

} // namespace

using BoardPictureTest = GameFixture;

TEST_F(BoardPictureTest, EveryEndButOnlyTheMiddleFlowsPipesAndTheModelStaysAsItWas) {
    GameLayer& game = Open("pack_a", 1);
    testsupport::RenderHarness pixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    SolveAll();
    MyGame& model = *game.game;
    // Drawing hides the flows that aren't to be seen, so the squares, the hidden marks and the
    // move count are taken first and compared afterwards.
    const std::vector<FlowState> before = StateOf(model);
    const int moves = model.moves;

    engine::Ptr<engine::RenderTexture> solved = game.GetScreenshot(true);
    ASSERT_TRUE(solved);
    EXPECT_EQ(solved->getContentSize(), engine::Size(BoardPicture::kSide, BoardPicture::kSide));
    EXPECT_EQ(StateOf(model), before);
    EXPECT_EQ(model.moves, moves);

    // The same board with its pipes cleared, and the bare grid.
    model.Reset(false);
    engine::Ptr<engine::RenderTexture> cleared = game.GetScreenshot(true);
    // This game gets a size but no flows, so its picture has neither ends nor pipes. The ends have
    // to be compared with it, since the cleared board still shows them.
    MyGame bare(false);
    bare.InitGame(model.columns, model.rows);
    engine::Ptr<engine::RenderTexture> grid = BoardPicture::Draw(bare, BoardPicture::Notes());

    // The length order: longest solution first, ties in level order.
    std::vector<const MyPath*> byLength;
    for (const auto& flow : model.paths)
        byLength.push_back(flow.get());
    std::stable_sort(byLength.begin(), byLength.end(), [](const MyPath* a, const MyPath* b) {
        return a->solution.size() > b->solution.size();
    });
    // With five flows the middle is 2, so the flows at places 2 and 3 of the length order show
    // their pipes.
    const std::size_t middle = byLength.size() / 2;
    for (std::size_t i = 0; i < byLength.size(); ++i) {
        const MyPath& flow = *byLength[i];
        for (int end : {flow.endA, flow.endB})
            EXPECT_GT(Difference(*solved, *grid, PictureSpot(model, end)), 60)
                << "end " << end << " of flow " << flow.number;
        const bool shown = i == middle || i == middle + 1;
        // The first and last squares of a solution are left out because they hold the ends, which
        // both pictures show. For a solution of five squares k runs from 1 to 3. Writing k + 1 <
        // size also keeps an empty solution from wrapping round.
        for (std::size_t k = 1; k + 1 < flow.solution.size(); ++k) {
            const int square = flow.solution[k];
            const int change = Difference(*solved, *cleared, PictureSpot(model, square));
            if (shown)
                EXPECT_GT(change, 60) << "pipe of middle flow " << flow.number << " at " << square;
            else
                EXPECT_LT(change, 10) << "flow " << flow.number << " hidden at " << square;
        }
    }
}

TEST_F(BoardPictureTest, ThePictureOfAPostDuringPlayLaysTheMiddleFlowsAndPutsThemBack) {
    GameLayer& game = Open("pack_a", 1);
    testsupport::RenderHarness pixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    MyGame& model = *game.game;
    // Nothing has been laid yet, so this picture has no pipes and serves as the background to
    // compare with.
    engine::Ptr<engine::RenderTexture> empty = game.GetScreenshot(true);
    const std::vector<FlowState> before = StateOf(model);
    // Passing false has the middle flows laid from their solutions for the drawing, although the
    // player hasn't drawn them. The state check that follows proves they were taken away again.
    engine::Ptr<engine::RenderTexture> invitation = game.GetScreenshot(false);
    EXPECT_EQ(StateOf(model), before);

    const std::vector<const MyPath*> byLength = LengthOrder(model);
    const std::size_t middle = byLength.size() / 2;
    // Both places must exist, so the level needs at least three flows.
    for (std::size_t i : {middle, middle + 1}) {
        const MyPath& flow = *byLength[i];
        for (std::size_t k = 1; k + 1 < flow.solution.size(); ++k)
            EXPECT_GT(Difference(*invitation, *empty, PictureSpot(model, flow.solution[k])), 60)
                << "flow " << flow.number << " laid at " << flow.solution[k];
    }
}

TEST_F(BoardPictureTest, TheGameScreenDrawsThePostsPictureForHostsThatSaveIt) {
    Open("pack_a", 1);
    testsupport::RenderHarness pixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    const FrameHooks::PictureWriter& writer = FrameHooks::GetPostPictureWriter();
    ASSERT_TRUE(writer);
    const std::string path = ::testing::TempDir() + "/veloop_post_picture.png";
    ASSERT_TRUE(writer(path));
    engine::Image image;
    std::string error;
    // Decoding the file again shows that the writer saved a readable picture of the right size,
    // beyond just reporting success.
    ASSERT_TRUE(engine::Backend::current().decodeImage(path, image, &error)) << error;
    EXPECT_EQ(image.width, BoardPicture::kSide);
    EXPECT_EQ(image.height, BoardPicture::kSide);
    std::remove(path.c_str());

    // The writer is offered only while the game screen is there. Going back and letting 0.6 s pass
    // gives the screen time to go, and the writer must be gone with it.
    harness->pressBack();
    harness->advance(0.6);
    EXPECT_FALSE(FrameHooks::GetPostPictureWriter()) << "no screen is left to draw it";
}

// The card and the small board's pieces are loaded for the picture alone and go with its drawing; the
// screen's own pictures stay, and the picture drawn again is the same.
TEST_F(BoardPictureTest, PicturesLoadedOnlyForThePictureGoWhenItIsDrawn) {
    GameLayer& game = Open("pack_a", 1);
    testsupport::RenderHarness pixels(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    engine::TextureCache& cache = engine::TextureCache::instance();
    // Taken after the screen has opened but before the first drawing, so the set holds the
    // screen's own textures and none of the picture's.
    const std::set<std::string> screens = cache.keys();
    engine::Ptr<engine::RenderTexture> first = game.GetScreenshot(true);
    ASSERT_TRUE(first);
    EXPECT_EQ(cache.textureForKey(engine::FileUtils::fullPath("gfx/share_game1.png")), nullptr);
    for (const std::string& key : screens)
        EXPECT_TRUE(cache.keys().count(key)) << key;

    engine::Ptr<engine::RenderTexture> second = game.GetScreenshot(true);
    ASSERT_TRUE(second);
    // The second drawing has to load its pieces afresh, so equal pixels show that dropping them
    // lost nothing.
    EXPECT_EQ(second->getTexture()->image().pixels, first->getTexture()->image().pixels);
}

// On a GL renderer the end panel's picture gives its pixels up once shown; saving it still gives what
// was drawn, and so does drawing the post's picture again from pictures that gave theirs up.
TEST_F(BoardPictureTest, OnAGlRendererTheEndPanelsPictureIsSavedAsItWasDrawn) {
    GameLayer& game = Open("pack_a", 1);
    testsupport::RenderHarness pixels(static_cast<int>(kWidth), static_cast<int>(kHeight), "opengles2");
    // Releasing pixels is tested on a GL renderer, so a machine without one skips the test instead
    // of failing it.
    if (!pixels.ok())
        GTEST_SKIP() << "no GL renderer: " << pixels.error();
    SolveAll();
    ASSERT_TRUE(game.endLevelLayer->isShowing && game.endLevelLayer->screenshot);
    engine::Texture& picture = *game.endLevelLayer->screenshot->getTexture();
    ASSERT_FALSE(picture.pixelsReleased());
    // A full copy, made while the texture still holds its pixels. It must come before the advance
    // below, after which they have been released.
    const engine::Image drawn = picture.image();
    harness->advance(1.5); // until the panel shows it
    EXPECT_TRUE(picture.pixelsReleased());

    // Reads a saved file back as raw pixels and deletes it, so nothing is left in the temporary
    // folder.
    auto saved = [](const std::string& path) {
        engine::Image image;
        std::string error;
        EXPECT_TRUE(engine::Backend::current().decodeImage(path, image, &error)) << error;
        std::remove(path.c_str());
        return image.pixels;
    };
    const std::string shown = ::testing::TempDir() + "/veloop_end_panel_picture.png";
    // The texture has no pixels of its own left at this point, so saving has to get them from
    // elsewhere and still match the copy exactly.
    ASSERT_TRUE(game.endLevelLayer->screenshot->saveToFile(shown));
    EXPECT_EQ(saved(shown), drawn.pixels);
    const std::string posted = ::testing::TempDir() + "/veloop_posted_picture.png";
    ASSERT_TRUE(FrameHooks::GetPostPictureWriter()(posted));
    // Drawn a second time, a GL renderer's picture may differ by a step of rounding here and there.
    const std::vector<std::uint8_t> again = saved(posted);
    EXPECT_EQ(again.size(), drawn.pixels.size());
    EXPECT_LE(rendertest::largestDifference(again, drawn.pixels), 1);
}
