#include "BoardFixture.h"

#include "../support/RenderHarness.h"

namespace {

struct PictureCase {
    int size;
    const char* file;
};

class BoardPictureTest : public BoardFixture, public ::testing::WithParamInterface<PictureCase> {
protected:
    void SetUp() override {
        testsupport::RenderHarness::useHeadlessDrivers();
        BoardFixture::SetUp();
    }

    static int Distance(engine::Color4B a, engine::Color3B b) {
        return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
    }
};

// Flow 1 runs along the second row, flow 2 down the first column, flow 3 (bright, the longest, so the
// hint lays it) along the bottom row. Flow 2 is drawn, then flow 1 is dragged down and across it and held.
TEST_P(BoardPictureTest, MidDragPicture) {
    const int n = GetParam().size;
    host.SetPrefBool("show_flow_labels", n == 9);
    auto sq = [n](int column, int row) { return row * n + column; };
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
    const std::vector<int> crossed = run(0, 0, 0, n - 2);
    Show(std::to_string(n) + ";0`" + text(run(1, 1, n - 1, 1)) + ";2`" + text(crossed) + ";12`" +
         text(run(0, n - 1, n - 1, n - 1)));
    testsupport::RenderHarness render(static_cast<int>(kWidth), static_cast<int>(kHeight));
    ASSERT_TRUE(render.ok()) << render.error();

    ASSERT_EQ(game->Hint(), game->paths[2].get());
    board->DrawBoard();
    Drag(crossed);
    const int middle = n / 2;
    harness->touchDown(At(sq(1, 1)));
    harness->touchMove(At(sq(1, middle)));
    harness->touchMove(At(sq(0, middle)));
    ASSERT_EQ(game->paths[1]->breakIndex, middle - 1);
    harness->frame();
    render.drawScene();
    // Kept in the temporary folder for a look: the test may be run from anywhere.
    EXPECT_TRUE(render.save(::testing::TempDir() + GetParam().file));

    auto pixelAt = [&](engine::Vec2 p) { return render.pixel(static_cast<int>(p.x), static_cast<int>(p.y)); };
    auto between = [&](int a, int b) { return (At(a) + At(b)) / 2; };
    EXPECT_LT(Distance(pixelAt(between(sq(0, 0), sq(0, 1))), MyColors[2].color), 150)
        << "the crossed flow shows before its break";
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
