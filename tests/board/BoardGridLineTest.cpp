#include "BoardFixture.h"

#include "../support/RenderHarness.h"
#include "engine/Sprite.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kTolerance = 0.05;

struct GridScreen {
    const char* renderer;
    float width, height, deviceSize;
};

// One grid line as a row or column of pixels crossing it shows it: how many pixels it lightens (a
// faint fringe aside) and how far towards white, summed over them (1: one pixel made white).
struct LineMeasure {
    int width = 0;
    double weight = 0;
};

// A row (along x) or column of pixels across the whole grid, through the middle of the squares.
struct Crossing {
    int across;               // the row's y or the column's x
    int from;                 // first pixel
    std::vector<float> lines; // where the lines are, outer ones included
    std::vector<int> light;   // of each pixel from `from`
};

// Empty boards of every size, as large as the game screen shows them, drawn from the backdrop's pictures. The
// grid is the finest art of the board (a line spans a few hundredths of a square): where it is scaled
// down by sampling, some lines come out sharp and others smeared or missing. Each line is measured by
// what it adds to the same board drawn without its grid squares.
class BoardGridLineTest : public BoardFixture, public ::testing::WithParamInterface<GridScreen> {
protected:
    static constexpr int kNoise = 3; // of 765: rounding of the blend
    // Of the line's brightest pixel: a fringe this faint the eye takes for the ground.
    static constexpr double kFaint = 0.25;

    void SetUp() override {
        testsupport::RenderHarness::useHeadlessDrivers();
        BoardFixture::SetUp();
        const GridScreen& screen = GetParam();
        OpenScreen(screen.width, screen.height, screen.deviceSize);
        render_ = std::make_unique<testsupport::RenderHarness>(
            static_cast<int>(screen.width), static_cast<int>(screen.height), screen.renderer);
        if (!render_->ok())
            GTEST_SKIP() << screen.renderer << ": " << render_->error();
    }

    void TearDown() override {
        render_.reset();
        BoardFixture::TearDown();
    }

    // As large as the game screen makes the board (the shorter side, less room for its whole outline),
    // centred on a portrait screen, on the right of a landscape one.
    engine::Rect BoardRect() const override {
        const float side =
            std::min(DimensionSmall + 10 * MyScale, (DimensionSmall - 10 * MyScale) / MyBoard::OutlineFactor);
        const float left = IsPortrait ? (Width - side) / 2 : Width - side - 40 * MyScale;
        return engine::Rect(left, (Height - side) / 2, side, side);
    }

    int Reach() const { return std::max(3, static_cast<int>(std::min(board->squareSize / 4, 12 * MyScale))); }

    Crossing Cross(int n, bool alongX) const {
        const engine::Vec2 middle = At((n / 2) * n + n / 2);
        Crossing c{static_cast<int>(alongX ? middle.y : middle.x), 0, {}, {}};
        for (int i = 0; i <= n; ++i)
            c.lines.push_back(alongX ? board->GetX(i) : board->GetY(i));
        const auto [low, high] = std::minmax_element(c.lines.begin(), c.lines.end());
        c.from = static_cast<int>(std::floor(*low)) - Reach();
        const int to = static_cast<int>(std::floor(*high)) + Reach();
        for (int i = c.from; i <= to; ++i) {
            const engine::Color4B p = alongX ? render_->pixel(i, c.across) : render_->pixel(c.across, i);
            c.light.push_back(p.r + p.g + p.b);
        }
        return c;
    }

    // Two frames: a board in a new place draws its layers as they are, then its pictures.
    void DrawPictures() {
        render_->drawScene();
        render_->drawScene();
    }

    // Each line of `grid` by how far it takes the pixels of `bare`, the same crossing without grid
    // squares, towards white: the same line adds more light to the darker foot of the board.
    std::vector<LineMeasure> Lines(const Crossing& grid, const Crossing& bare) const {
        std::vector<LineMeasure> lines;
        const int reach = Reach();
        for (float at : grid.lines) {
            const int centre = static_cast<int>(std::floor(at)) - grid.from;
            std::vector<double> cover;
            for (int i = centre - reach + 1; i < centre + reach; ++i) {
                const int with = grid.light[static_cast<std::size_t>(i)],
                          without = bare.light[static_cast<std::size_t>(i)];
                cover.push_back(with - without > kNoise ? double(with - without) / (765 - without) : 0.0);
            }
            const double peak = *std::max_element(cover.begin(), cover.end());
            LineMeasure m;
            for (double c : cover) {
                m.width += c > kFaint * peak;
                m.weight += c;
            }
            lines.push_back(m);
        }
        return lines;
    }

    std::unique_ptr<testsupport::RenderHarness> render_;
};

engine::Sprite* FillOf(MyBoard& board) {
    for (const auto& child : board.getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        const std::string file = sprite && sprite->getTexture() ? sprite->getTexture()->sourceFile() : "";
        if (file.size() >= 14 && file.compare(file.size() - 14, 14, "board_fill.png") == 0)
            return sprite;
    }
    return nullptr;
}

std::string Describe(const std::vector<LineMeasure>& lines) {
    std::string out;
    for (const LineMeasure& m : lines)
        out += " " + std::to_string(m.width) + "px/" + std::to_string(m.weight).substr(0, 5);
    return out;
}

// Lines between squares take half their width from each square; the two outer lines have only one
// half, and are alike only among themselves.
void ExpectEven(const std::vector<LineMeasure>& lines, const std::string& where) {
    const std::vector<LineMeasure> inner(lines.begin() + 1, lines.end() - 1);
    std::vector<double> weights;
    for (const LineMeasure& m : inner)
        weights.push_back(m.weight);
    std::sort(weights.begin(), weights.end());
    const double median = weights[weights.size() / 2];
    EXPECT_GT(median, 0.05) << where << ": no grid line shows";
    for (std::size_t i = 0; i < inner.size(); ++i) {
        EXPECT_EQ(inner[i].width, inner.front().width)
            << where << ", line " << i + 1 << ":" << Describe(lines);
        EXPECT_NEAR(inner[i].weight, median, kTolerance * median)
            << where << ", line " << i + 1 << ":" << Describe(lines);
    }
    const LineMeasure &first = lines.front(), &last = lines.back();
    EXPECT_EQ(first.width, last.width) << where << ", outer lines:" << Describe(lines);
    EXPECT_NEAR(first.weight, last.weight, kTolerance * std::max(first.weight, last.weight))
        << where << ", outer lines:" << Describe(lines);
}

TEST_P(BoardGridLineTest, EveryLineHasOneWidthAndBrightness) {
    const GridScreen& screen = GetParam();
    const std::string name = std::string(screen.renderer) + " " + std::to_string(int(screen.width)) + "x" +
                             std::to_string(int(screen.height));
    for (int n = 5; n <= 14; ++n) {
        // Two ends in the top left corner, clear of the middle row and column.
        Show(std::to_string(n) + ";0,1");
        DrawPictures();
        if (n == 14) {
            EXPECT_TRUE(render_->save(::testing::TempDir() + "board_14x14_grid_" + screen.renderer + "_" +
                                      std::to_string(int(screen.width)) + "x" +
                                      std::to_string(int(screen.height)) + ".png"));
        }
        // The fill grows more opaque towards the foot of the board, which changes what a line adds to
        // it from row to row: the lines are measured on the plain ground beneath.
        engine::Sprite* fill = FillOf(*board);
        ASSERT_NE(fill, nullptr);
        fill->setVisible(false);
        DrawPictures();
        const Crossing row = Cross(n, true), column = Cross(n, false);
        for (const auto& square : board->squareDraws)
            square->gridSprite->setVisible(false);
        DrawPictures();
        const std::string where = name + ", " + std::to_string(n) + "x" + std::to_string(n) + " (square " +
                                  std::to_string(board->squareSize) + " px)";
        ExpectEven(Lines(row, Cross(n, true)), where + ", along a row");
        ExpectEven(Lines(column, Cross(n, false)), where + ", along a column");
        scene->removeChild(board);
    }
}

std::vector<GridScreen> Screens() {
    std::vector<GridScreen> screens;
    for (const char* renderer : {"software", "opengles2"}) {
        screens.push_back({renderer, 720, 1280, 4.7f});
        screens.push_back({renderer, 1080, 1920, 5.0f});
        screens.push_back({renderer, 1280, 720, 4.7f});
        screens.push_back({renderer, 800, 1280, 7.0f});
    }
    return screens;
}

INSTANTIATE_TEST_SUITE_P(Screens, BoardGridLineTest, ::testing::ValuesIn(Screens()), [](const auto& info) {
    return std::string(info.param.renderer) + "_" + std::to_string(int(info.param.width)) + "x" +
           std::to_string(int(info.param.height));
});

} // namespace
