/*
 * Draws whole boards into an image and judges the pixels, to catch what checks on single sprites
 * cannot: wrong overlap, blending and colours too close to each other. One suite holds a drag
 * across another flow at three board sizes; the other lays out sixteen flow colours and measures
 * contrast on two renderers. The order is the same throughout: set the game state, redraw the
 * board, run a frame, call drawScene, and only then read pixels. Pictures also go to the temporary
 * folder.
 */
#include "BoardFixture.h"

#include "../support/RenderHarness.h"

#include <cstdio>
#include <memory>

namespace {

struct PictureCase {
    int size;
    const char* file;
};

class BoardPictureTest : public BoardFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    void SetUp() override {
        // The drivers are chosen before the fixture's own SetUp, so that whatever it starts
        // already finds the headless choice.
        testsupport::RenderHarness::useHeadlessDrivers();
        BoardFixture::SetUp();
    }

    // Sum of the differences in red, green and blue, from 0 to 765; alpha is ignored. The channels
    // are widened to int before the subtraction, so a negative difference does not wrap.
    static int Distance(engine::Color4B a, engine::Color3B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

// Flow 1 runs along the second row, flow 2 down the first column, flow 3 (bright, the longest, so the
// hint lays it) along the bottom row. Flow 2 is drawn, then flow 1 is dragged down and across it and held.
TEST_P(BoardPictureTest, MidDragPicture) {
    const int n = GetParam().size;
    // Only the 9 x 9 picture carries letters, so both ways of drawing get rendered.
    host.SetPrefBool("show_flow_labels", n == 9);
    auto sq = [n](int column, int row) { return row * n + column; };
    // Lists a rectangle of squares row by row, both corners included. The result is a connected
    // flow only if the rectangle is one square wide or one high, as in the calls here.
    auto run = [&](int c0, int r0, int c1, int r1) {
        std::vector<int> out;
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c)
                out.push_back(sq(c, r));
        return out;
    };
    auto text = [](const std::vector<int>& squares) {
        std::string out;
        for (int s : squares)
            out += (out.empty() ? "" : ",") + std::to_string(s);
        return out;
    };
    // For n = 5 this is 0, 5, 10, 15, and the level reads
    // "5;0`6,7,8,9;2`0,5,10,15;12`20,21,22,23,24".
    const std::vector<int> crossed = run(0, 0, 0, n - 2);
    Show(std::to_string(n) + ";0`" + text(run(1, 1, n - 1, 1)) + ";2`" + text(crossed) + ";12`" +
         text(run(0, n - 1, n - 1, n - 1)));
    testsupport::RenderHarness render(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(render.ok()) << render.error();

    // The picture relies on the hint choosing the bottom row, so the choice is asserted. The hint
    // changes only the game; the DrawBoard after it brings the change to the board.
    ASSERT_EQ(game->Hint(), game->paths[2].get());
    board->DrawBoard();
    Drag(crossed);
    const int middle = n / 2;
    harness->touchDown(At(sq(1, 1)));
    harness->touchMove(At(sq(1, middle)));
    harness->touchMove(At(sq(0, middle)));
    // The crossed flow starts in row 0, so the square taken from it has index middle, and the
    // break is the last index still shown. For n = 5 the finger takes index 2 and the break is 1;
    // for n = 14 they are 7 and 6.
    ASSERT_EQ(game->paths[1]->breakIndex, middle - 1);
    harness->frame();
    render.drawScene();
    // Kept in the temporary folder for a look: the test may be run from anywhere.
    EXPECT_TRUE(render.save(::testing::TempDir() + GetParam().file));

    auto pixelAt = [&](engine::Vec2 p) { return render.pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    // The midpoint of two neighbouring squares lies on their shared edge, where a pipe passes but
    // no dot or letter gets in the way.
    auto between = [&](int a, int b) { return (At(a) + At(b)) / 2; };
    // Pipes are drawn at opacity 200, so their pixels come near the flow's colour without reaching
    // it. The limits leave a gap: below 150 counts as the colour, above 250 as something else.
    EXPECT_LT(Distance(pixelAt(between(sq(0, 0), sq(0, 1))), MyColors[2].color), 150)
        << "the crossed flow shows before its break";
    // Just below the centre of the taken square, where the crossed flow would run on to the next
    // row. The dragged pipe enters from the right and does not reach this point.
    EXPECT_GT(
        Distance(pixelAt(At(sq(0, middle)) - engine::Vec2(0, 0.3f * board->squareSize)), MyColors[2].color),
        250)
        << "and not after it";
    EXPECT_LT(Distance(pixelAt(between(sq(1, 1), sq(1, 2))), MyColors[0].color), 150) << "the dragged pipe";
}

INSTANTIATE_TEST_SUITE_P(Sizes, BoardPictureTest,
                         ::testing::Values(PictureCase{5, "board_5x5_drag.png"},
                                           PictureCase{9, "board_9x9_drag.png"},
                                           PictureCase{14, "board_14x14_drag.png"}),
                         [](const auto& info) { return std::to_string(info.param.size); });

} // namespace

namespace {

// Every flow colour on a 14 x 14 board: flows 0 to 11 fill a row each, 12 to 15 half of the last two.
class BoardContrastTest : public BoardFixture, public ::testing::WithParamInterface<const char*> {
protected:
    static constexpr int kSide = 14;
    static int Sq(int column, int row) { return row * kSide + column; }

    void SetUp() override {
        testsupport::RenderHarness::useHeadlessDrivers();
        BoardFixture::SetUp();
        // The parameter names the renderer. If it cannot be brought up on this machine, the test
        // is skipped and not failed; TearDown still runs after a skip.
        render_ = std::make_unique<testsupport::RenderHarness>(static_cast<int>(kWidth), static_cast<int>(kHeight),
                                                               GetParam());
        if (!render_->ok())
            GTEST_SKIP() << GetParam() << ": " << render_->error();
    }

    void TearDown() override {
        // The renderer goes before the fixture takes down what it draws, the reverse of SetUp.
        render_.reset();
        BoardFixture::TearDown();
    }

    // Twelve full rows of 14 and four halves of 7 make 16 flows over all 196 squares. A flow's
    // index is also its colour: flow 12 is squares 168 to 174, flow 13 is 175 to 181.
    static std::vector<std::vector<int>> Flows() {
        std::vector<std::vector<int>> flows;
        auto run = [](int row, int from, int to) {
            std::vector<int> squares;
            for (int c = from; c <= to; ++c)
                squares.push_back(Sq(c, row));
            return squares;
        };
        for (int row = 0; row < 12; ++row)
            flows.push_back(run(row, 0, kSide - 1));
        for (int row : {12, 13}) {
            flows.push_back(run(row, 0, kSide / 2 - 1));
            flows.push_back(run(row, kSide / 2, kSide - 1));
        }
        return flows;
    }

    void ShowEveryColour() {
        std::string level = std::to_string(kSide);
        const std::vector<std::vector<int>> flows = Flows();
        for (std::size_t f = 0; f < flows.size(); ++f) {
            level += ";" + std::to_string(f) + "`";
            for (std::size_t i = 0; i < flows[f].size(); ++i)
                level += (i ? "," : "") + std::to_string(flows[f][i]);
        }
        Show(level);
        for (const std::vector<int>& flow : flows)
            Drag(flow);
        harness->frame();
    }

    // The strongest contrast between a colour and the pixels on a line away from a point: what the
    // eye finds the shape's edge against.
    static double EdgeContrast(testsupport::RenderHarness& render, engine::Color3B inside, engine::Vec2 from,
                               engine::Vec2 step, int samples) {
        // 1 is the lowest contrast ratio there is, so a line without samples counts as no contrast
        // and fails the limit of 3.
        double best = 1;
        for (int i = 0; i < samples; ++i) {
            const engine::Vec2 p = from + step * static_cast<float>(i);
            const engine::Color3B out = render.pixel(static_cast<int>(p.x), static_cast<int>(p.y)).rgb();
            best = std::max(best, engine::contrastRatio(inside, out));
        }
        return best;
    }

    std::unique_ptr<testsupport::RenderHarness> render_;
};

// Dark flows (olive, brown, dark green) used to melt into the night-blue board; every colour must
// stand out at 3:1 from what lies around its pipe and its ends, on either renderer.
TEST_P(BoardContrastTest, EveryFlowStandsOutFromTheBoardAroundIt) {
    testsupport::RenderHarness& render = *render_;
    ShowEveryColour();
    render.drawScene();
    EXPECT_TRUE(render.save(::testing::TempDir() + "board_14x14_colours_" + GetParam() + ".png"));
    const float square = board->squareSize;
    const std::vector<std::vector<int>> flows = Flows();
    for (std::size_t f = 0; f < flows.size(); ++f) {
        // The middle square of a row shows pipe only, no dot, and the pipe runs sideways there, so
        // the lines above and below leave it at once.
        const engine::Vec2 middle = At(flows[f][flows[f].size() / 2]);
        const engine::Color3B pipe = render.pixel(static_cast<int>(middle.x), static_cast<int>(middle.y)).rgb();
        // From just outside the tube to the square's edge, above and below.
        const engine::Vec2 out(0, square * 0.2f), step(0, 1);
        // One sample per pixel, from 0.2 to 0.5 of a square away from the centre. A square of 40
        // pixels gives 12 samples, at distances 8 to 19.
        const int samples = static_cast<int>(square * 0.3f);
        // The weaker side counts, so the pipe has to stand out both above and below.
        const double pipeContrast = std::min(EdgeContrast(render, pipe, middle + out, step, samples),
                                             EdgeContrast(render, pipe, middle - out, step * -1.0f, samples));
        const engine::Vec2 endAt = At(flows[f].front());
        const engine::Color3B end = render.pixel(static_cast<int>(endAt.x), static_cast<int>(endAt.y)).rgb();
        const double endContrast =
            EdgeContrast(render, end, endAt + engine::Vec2(0, square * 0.36f), step, static_cast<int>(square * 0.14f));
        EXPECT_GE(pipeContrast, 3.0) << "flow " << f << " pipe " << int(pipe.r) << "," << int(pipe.g) << ","
                                     << int(pipe.b);
        EXPECT_GE(endContrast, 3.0) << "flow " << f << " end " << int(end.r) << "," << int(end.g) << ","
                                    << int(end.b);
        // Printed for passing flows as well, so a colour that is close to the limit can be seen
        // before it fails.
        std::printf("flow %2zu (%3d,%3d,%3d): pipe %.2f, end %.2f\n", f, MyColors[f].color.r, MyColors[f].color.g,
                    MyColors[f].color.b, pipeContrast, endContrast);
    }
}

// A flow's letter must stand out from its end, whatever the colour: the letter's strongest pixel
// against the same pixel without letters.
TEST_P(BoardContrastTest, LettersStandOutOnEveryEnd) {
    testsupport::RenderHarness& render = *render_;
    ShowEveryColour();
    render.drawScene();
    // Pixels around each flow's first end, taken before there are letters. The second pass reads
    // them back through the running index k, so both passes must loop over flow, dy and dx in the
    // same order and with the same half.
    std::vector<engine::Color4B> plain;
    const float square = board->squareSize;
    const int half = static_cast<int>(square * 0.2f);
    const std::vector<std::vector<int>> flows = Flows();
    for (const std::vector<int>& flow : flows)
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx)
                plain.push_back(render.pixel(static_cast<int>(At(flow.front()).x) + dx,
                                             static_cast<int>(At(flow.front()).y) + dy));
    // The switch alone changes nothing on screen: DrawBoard makes the letters, and the frame and
    // drawScene bring them into the image.
    board->showLabels = true;
    board->DrawBoard();
    harness->frame();
    render.drawScene();
    EXPECT_TRUE(render.save(::testing::TempDir() + "board_14x14_letters_" + GetParam() + ".png"));
    std::size_t k = 0;
    for (std::size_t f = 0; f < flows.size(); ++f) {
        double best = 1;
        for (int dy = -half; dy <= half; ++dy)
            for (int dx = -half; dx <= half; ++dx) {
                const engine::Color4B lettered = render.pixel(static_cast<int>(At(flows[f].front()).x) + dx,
                                                              static_cast<int>(At(flows[f].front()).y) + dy);
                best = std::max(best, engine::contrastRatio(lettered.rgb(), plain[k++].rgb()));
            }
        EXPECT_GE(best, 3.0) << "the letter of flow " << f;
    }
}

INSTANTIATE_TEST_SUITE_P(Renderers, BoardContrastTest, ::testing::Values("software", "opengles2"));

} // namespace
