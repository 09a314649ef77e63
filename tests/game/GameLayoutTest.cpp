/*
 * Checks the geometry of the game screen for phone, tablet and landscape shapes. The window and
 * screen sizes are set before the level is opened, so the layout is made for the shape under test.
 * Boxes are then brought into one coordinate system and compared with the window, the board and
 * each other. A separate test follows the title row as the level number gets wider.
 */
#include "GameFixture.h"

#include "engine/Director.h"

#include <gtest/gtest.h>

namespace {

struct ScreenCase {
    const char* name;
    float width, height, inches;
};

// Left, right, bottom and top of a node's box in view coordinates.
engine::Rect WorldBox(const engine::Node* node) {
    // A bounding box is given in the parent's coordinates, so the parent does the converting. Both
    // corners are converted, not just the origin, so that a scaled parent changes the size too.
    engine::Rect box = node->boundingBox();
    engine::Vec2 low = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMinX(), box.getMinY()));
    engine::Vec2 high = node->getParent()->convertToWorldSpace(engine::Vec2(box.getMaxX(), box.getMaxY()));
    return engine::Rect(low.x, low.y, high.x - low.x, high.y - low.y);
}

// Boxes that merely touch (within a pixel) do not overlap.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    constexpr float kTouching = 1;
    // Boxes overlap only if they do so on both axes. With one ending at x = 100, another starting
    // at 99 merely touches it, since 99 + 1 is not below 100; one starting at 98 overlaps.
    return a.getMinX() + kTouching < b.getMaxX() && b.getMinX() + kTouching < a.getMaxX() &&
           a.getMinY() + kTouching < b.getMaxY() && b.getMinY() + kTouching < a.getMaxY();
}

} // namespace

class GameLayoutFitTest : public GameFixture, public ::testing::WithParamInterface<ScreenCase> {};

// On every supported shape the controls lie inside the window, apart from each other and off the board.
TEST_P(GameLayoutFitTest, ControlsStayOnScreenAndApart) {
    const ScreenCase& c = GetParam();
    harness->setWindowSize({c.width, c.height});
    setScreen(c.width, c.height, c.inches);
    // A three-digit level number is the widest title.
    GameLayer& game = Open("pack_p5", 150);
    // boardRect measures y down from the top, while WorldBox measures it up from the bottom, so
    // the board is flipped first. In a window 1280 high, a board from 300 to 900 gets its bottom
    // at 380 and its top at 980.
    const engine::Rect board(game.boardRect.getMinX(), c.height - game.boardRect.getMaxY(),
                             game.boardRect.size.width, game.boardRect.size.height);
    std::vector<std::pair<const char*, engine::Node*>> controls = {
        {"back", game.backButton.get()},      {"share", game.shareButton.get()},
        {"undo", game.undoButton.get()},      {"reset", game.resetBoardButton.get()},
        {"hint", game.hintButton.get()},      {"prev", game.prevLevelButton.get()},
        {"next", game.nextLevelButton.get()}, {"title", game.levelLabel.get()},
        {"pack", game.packLabel.get()}};
    for (int i = 0; i < 4; ++i)
        controls.push_back({"status", game.statLabels[static_cast<std::size_t>(i)].get()});
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const engine::Rect box = WorldBox(controls[i].second);
        // Names the control in the message of a failure further down, as the checks are the same
        // for all of them.
        SCOPED_TRACE(controls[i].first);
        EXPECT_GE(box.getMinX(), 0.0f);
        EXPECT_LE(box.getMaxX(), c.width);
        EXPECT_GE(box.getMinY(), 0.0f);
        EXPECT_LE(box.getMaxY(), c.height);
        EXPECT_FALSE(Overlap(box, board)) << "on the board";
        // Starts after i, so each pair is compared once and no control with itself.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE(Overlap(box, WorldBox(controls[j].second))) << "and " << controls[j].first;
    }
    // The board's rounded outline, drawn wider than its rectangle, stays whole inside the window.
    const float frameHalf = GameLayout::OutlineFactor * board.size.width / 2;
    // The outline is taken as a square around the board's centre, so the half width serves for the
    // vertical checks as well.
    EXPECT_GE(board.getMidX() - frameHalf, 0.0f);
    EXPECT_LE(board.getMidX() + frameHalf, c.width);
    EXPECT_GE(board.getMidY() - frameHalf, 0.0f);
    EXPECT_LE(board.getMidY() + frameHalf, c.height);
    // Not flipped like the board: a span that lies between 0 and the window's height does so
    // whichever way y is counted.
    const engine::Rect& grid = game.board->gridRect;
    EXPECT_GE(grid.getMinX(), 0.0f);
    EXPECT_LE(grid.getMaxX(), c.width);
    EXPECT_GE(grid.getMinY(), 0.0f);
    EXPECT_LE(grid.getMaxY(), c.height);
    if (game.layoutPoints.portrait) {
        EXPECT_LE(game.layoutPoints.bandSize.width, c.width);
    }
}

INSTANTIATE_TEST_SUITE_P(Screens, GameLayoutFitTest,
                         ::testing::Values(ScreenCase{"phone_720x1280", 720, 1280, 4.7f},
                                           ScreenCase{"phone_1080x1920", 1080, 1920, 5.5f},
                                           ScreenCase{"phone_480x800", 480, 800, 4.0f},
                                           ScreenCase{"tall_1080x2400", 1080, 2400, 6.4f},
                                           ScreenCase{"tablet_800x1280", 800, 1280, 7.0f},
                                           ScreenCase{"tablet_1536x2048", 1536, 2048, 9.7f},
                                           ScreenCase{"landscape_1280x720", 1280, 720, 4.7f},
                                           ScreenCase{"landscape_1920x1080", 1920, 1080, 5.5f},
                                           ScreenCase{"landscape_2048x1536", 2048, 1536, 9.7f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Shares the fixture but takes no parameter. It runs once, at the fixture's 720x1280, and must not
// call GetParam.
TEST_F(GameLayoutFitTest, TheTitleRowIsCentredAndMovesWithTheNumber) {
    // Lets level 9 open with nothing solved, and lets the arrow lead on to level 10.
    GroupLookup.at("pack_a")->progressive = false;
    GameLayer& game = Open("pack_a", 9);
    // Middle of the stretch from the left edge of the level number to the right edge of the pack
    // name. Edges at 200 and 520 give 360, the middle of the 720 wide window.
    auto rowCentre = [&game] {
        const engine::Rect a = WorldBox(game.levelLabel.get()), b = WorldBox(game.packLabel.get());
        return (a.getMinX() + b.getMaxX()) / 2;
    };
    EXPECT_NEAR(rowCentre(), kWidth / 2, 1.0f);
    // Taken before the tap, because the label moves when the level changes.
    const float packLeft = WorldBox(game.packLabel.get()).getMinX();
    Tap(game.nextLevelButton.get());
    harness->advance(0.5);
    EXPECT_EQ(game.levelLabel->getString(), "Level 10");
    EXPECT_NEAR(rowCentre(), kWidth / 2, 1.0f);
    // The row stays centred, so a number that grows by 20 pushes its own left edge 10 to the left
    // and the name 10 to the right.
    EXPECT_GT(WorldBox(game.packLabel.get()).getMinX(), packLeft) << "the name moves right of a wider number";
}
