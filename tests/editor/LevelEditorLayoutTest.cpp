/*
 * Opens a new level on screens of different shapes and sizes and measures where the editor puts
 * its palette, board, buttons and size slider. Each case calls useScreen first and opens the
 * editor afterwards, so the layout and the MyScale used for the expected distances belong to the
 * same screen. Palette cells are given with y counted down from the top of the screen, while nodes
 * and touches count y upwards, so cells are flipped with Height before the two are compared.
 */
#include "EditorFixture.h"

#include <algorithm>

namespace {

using LevelEditorLayoutTest = EditorFixture;

TEST_F(LevelEditorLayoutTest, TheLandscapeGapFollowsTheAspect) {
    struct Case {
        float width, height;
        float gapUnits;
    };
    // The height stays at 800, so only the aspect changes: 1.6, 1.4 and 1.3. At the last one the
    // expected gap is negative, which means that the board's rect starts 20 units to the left of
    // the palette's right edge.
    for (Case c : {Case{1280, 800, 120}, Case{1120, 800, 60}, Case{1040, 800, -20}}) {
        SCOPED_TRACE(c.width);
        useScreen(c.width, c.height);
        LevelEditorLayer* e = openNewLevel();
        ASSERT_FALSE(IsPortrait);
        const float s = MyScale;
        const engine::Rect palette = e->getPaletteRect();
        EXPECT_NEAR(e->getBoardRect().getMinX() - palette.getMaxX(), c.gapUnits * s, 0.01);
        EXPECT_NEAR(palette.size.width, 480 * s, 0.01);
        EXPECT_EQ(e->getLayoutPoints().at("undo").y, e->getLayoutPoints().at("reset").y);
        // Landscape has a separate label for the title and leaves only the size in the button.
        // Portrait has no such label and puts both into the button's text.
        ASSERT_NE(e->getSizeLabel(), nullptr);
        EXPECT_EQ(e->getSizeLabel()->getString(), "BOARD SIZE");
        auto* label = dynamic_cast<engine::Label*>(e->getSizeButton()->getMyLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "5x5");
    }
}

TEST_F(LevelEditorLayoutTest, PortraitPaletteIsTwoRowsUnderTheBoardAndItsInsetsGrowWhenCrowded) {
    struct Case {
        float width, height;
        bool crowded;
    };
    for (Case c : {Case{720, 1280, false}, Case{720, 1000, true}}) {
        SCOPED_TRACE(c.height);
        useScreen(c.width, c.height);
        LevelEditorLayer* e = openNewLevel();
        ASSERT_TRUE(IsPortrait);
        const float s = MyScale;
        const engine::Rect palette = e->getPaletteRect();
        // Uncrowded, both sides keep 80 units. Crowded, the left inset grows to 220 and the right
        // one to 150, so the palette is no longer centred.
        EXPECT_NEAR(palette.getMinX(), (c.crowded ? 220 : 80) * s, 0.01);
        EXPECT_NEAR(Width - palette.getMaxX(), (c.crowded ? 150 : 80) * s, 0.01);
        EXPECT_GT(palette.getMinY(), e->getBoardRect().getMidY());
        const auto& groups = e->getGroups();
        float cell = groups[0]->rect.size.width;
        EXPECT_LE(cell, e->getBoardRect().size.width / 8 + 0.01f)
            << "never wider than an eighth of the board";
        // With 16 colours in two rows, index 7 ends the first row and index 8 starts the second.
        // The second row begins exactly one cell width further down, so the rows touch without a
        // gap.
        EXPECT_EQ(groups[7]->rect.getMinY(), groups[0]->rect.getMinY()) << "8 colours a row";
        EXPECT_NEAR(groups[8]->rect.getMinY(), groups[0]->rect.getMinY() + cell, 0.01);
        EXPECT_EQ(e->getSizeLabel(), nullptr);
        auto* label = dynamic_cast<engine::Label*>(e->getSizeButton()->getMyLabel());
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getString(), "SIZE 5x5");
    }
}

// Whatever the supported screen, the controls, the palette and the board stay on it and apart.
TEST_F(LevelEditorLayoutTest, NothingLeavesTheScreenOrCoversThePalette) {
    struct Case {
        float width, height, inches;
    };
    for (Case c : {Case{720, 1280, 4.7f}, Case{1280, 720, 4.7f}, Case{800, 1280, 7}, Case{1280, 800, 7},
                   Case{1080, 1920, 5}, Case{1536, 2048, 9.7f}, Case{2048, 1536, 9.7f}}) {
        SCOPED_TRACE(std::to_string(static_cast<int>(c.width)) + "x" +
                     std::to_string(static_cast<int>(c.height)));
        useScreen(c.width, c.height, c.inches);
        LevelEditorLayer* e = openNewLevel();
        const engine::Rect screen(0, 0, Width, Height);
        // The size button's background is blank: what shows of it is its text and arrow.
        std::vector<engine::Rect> controls;
        for (const engine::Node* n : std::vector<const engine::Node*>{
                 e->getSizeButton()->getMyLabel(), e->getSizeButton()->getMySprite(), e->getUndoButton(),
                 e->getResetButton(), e->getMenuSprite()}) {
            ASSERT_NE(n, nullptr);
            // A bounding box is in the parent's coordinates. Converting both corners, not just the
            // origin, carries the parent's scale into the size of the box as well.
            const engine::Rect local = n->boundingBox();
            const engine::Vec2 low = n->getParent()->convertToWorldSpace({local.getMinX(), local.getMinY()});
            const engine::Vec2 high = n->getParent()->convertToWorldSpace({local.getMaxX(), local.getMaxY()});
            const engine::Rect box(low.x, low.y, high.x - low.x, high.y - low.y);
            EXPECT_GE(box.getMinX(), -1);
            EXPECT_LE(box.getMaxX(), Width + 1);
            EXPECT_GE(box.getMinY(), -1);
            EXPECT_LE(box.getMaxY(), Height + 1);
            controls.push_back(box);
        }
        for (const auto& child : e->getSlider()->getChildren()) {
            const engine::Rect local = child->boundingBox();
            EXPECT_GE(e->getSlider()->convertToWorldSpace({local.getMinX(), 0}).x, -1) << "the size slider";
            EXPECT_LE(e->getSlider()->convertToWorldSpace({local.getMaxX(), 0}).x, Width + 1)
                << "the size slider";
        }
        for (const auto& g : e->getGroups()) {
            // The flip turns the cell's lower edge, its largest y, into the bottom of the new
            // rect: on a screen 1280 high, a cell from 1000 to 1080 gets its bottom at 200.
            const engine::Rect cell(g->rect.getMinX(), Height - g->rect.getMaxY(), g->rect.size.width,
                                    g->rect.size.height);
            EXPECT_TRUE(screen.containsPoint({cell.getMidX(), cell.getMidY()}));
            for (const engine::Rect& box : controls)
                EXPECT_FALSE(box.intersects(cell)) << "colour " << g->color;
        }
    }
}

} // namespace
