/*
 * Checks how InitGame turns a rectangle into grid, touch area, scales and offsets, and which
 * sprites and drawing layers the frame, the grid and the pieces get. The tests put a MyBoard over
 * a loaded game, through Show or by hand where the rectangle or the first drawing matters, and
 * then read its fields directly. Rectangles and hit tests measure y from the top, while square
 * centres and child positions measure it upwards, so expected values are flipped at kHeight.
 */
#include "BoardFixture.h"

#include "engine/Sprite.h"

namespace {

class BoardLayoutTest : public BoardFixture {
protected:
    // The outline and the fill: the board's children below the grid.
    std::vector<engine::Sprite*> FrameSprites() const {
        std::vector<engine::Sprite*> frame;
        for (const auto& child : board->getChildren()) {
            // A child on this layer that is no sprite goes in as null instead of being dropped.
            // Callers therefore check the count and both pointers before they take index 0 as the
            // outline and index 1 as the fill.
            if (child->getLocalZOrder() == 0)
                frame.push_back(dynamic_cast<engine::Sprite*>(child.get()));
        }
        return frame;
    }
};

TEST_F(BoardLayoutTest, TallRectangleGivesSquareGridAndCentredChildren) {
    game = std::make_unique<MyGame>(false);
    ASSERT_TRUE(game->LoadGame("5;0,1,2;20,21,22"));
    board = MyBoard::create(nullptr, nullptr, true, false);
    const engine::Rect rect(40, 100, 600, 900);
    board->InitGame(game.get(), rect, true);
    const float s = MyScale;

    // The shorter side, 600, sets both dimensions, less a margin of 30 * s at either end. The
    // spare height stays below the grid, since its top edge is only that margin away from the
    // rectangle's.
    EXPECT_FLOAT_EQ(board->gridRect.size.width, 600 - 60 * s);
    EXPECT_FLOAT_EQ(board->gridRect.size.height, 600 - 60 * s);
    EXPECT_FLOAT_EQ(board->gridRect.getMinY(), 100 + 30 * s);
    EXPECT_FLOAT_EQ(board->touchRect.getMinX(), 40 - 20 * s);
    EXPECT_FLOAT_EQ(board->touchRect.size.height, 900 + 40 * s);
    // Added to a scene point, the offsets give a child position whose origin is the centre of the
    // rectangle: x is 40 + 600 / 2 = 340, and y is 100 + 900 / 2 = 550 from the top, or kHeight -
    // 550 upwards.
    EXPECT_FLOAT_EQ(board->offsetX, -340);
    EXPECT_FLOAT_EQ(board->offsetY, 550 - kHeight);
    EXPECT_FLOAT_EQ(board->squareSize, (600 - 60 * s) / 5);
    EXPECT_FLOAT_EQ(board->endScale, board->squareSize / 247);
    EXPECT_FLOAT_EQ(board->lineScale, board->squareSize / 199);

    // Square 7 is column 2, row 1; its hit rectangle measures y from the top.
    ASSERT_EQ(board->squareDraws.size(), 25u);
    const MySquareDraw& seven = *board->squareDraws[7];
    const float side = board->squareSize;
    EXPECT_NEAR(seven.hitRect.getMinX(), board->gridRect.getMinX() + 2 * side, 1e-3);
    EXPECT_NEAR(seven.hitRect.getMinY(), board->gridRect.getMinY() + side, 1e-3);
    EXPECT_NEAR(seven.centre.y, kHeight - (board->gridRect.getMinY() + 1.5f * side), 1e-3);
    EXPECT_EQ(board->GetSquare(engine::Vec2(seven.hitRect.getMidX(), seven.hitRect.getMidY())), &seven);
    EXPECT_EQ(board->GetSquare(engine::Vec2(board->gridRect.getMinX() - 1, board->gridRect.getMinY())),
              nullptr);
    EXPECT_EQ(board->GetSquare(engine::Vec2(seven.hitRect.getMinX(), seven.hitRect.getMidY())),
              board->squareDraws[6].get())
        << "a point on a shared edge belongs to the first square";
}

TEST_F(BoardLayoutTest, FrameGridBatchesAndFingerCircle) {
    Show("5;0,1,2;20,21,22");
    const std::vector<engine::Sprite*> frame = FrameSprites();
    ASSERT_EQ(frame.size(), 2u) << "outline and fill";
    ASSERT_TRUE(frame[0] && frame[1]);
    EXPECT_TRUE(frame[0]->getBlendFunc().isLighten()) << "the outline lightens what lies beneath";
    EXPECT_EQ(frame[1]->getBlendFunc(), engine::BlendFunc::normal());
    EXPECT_NEAR(frame[0]->getContentSize().width * frame[0]->getScale(), 1.11f * BoardRect().size.width,
                0.01);
    EXPECT_FLOAT_EQ(frame[1]->getScale(), frame[0]->getScale());
    EXPECT_EQ(frame[0]->getPosition(), engine::Vec2(0, 0));

    // One grid sprite per square, as wide as the square; the filled one starts hidden.
    const MySquareDraw& corner = *board->squareDraws[24];
    ASSERT_TRUE(corner.gridSprite && corner.filledSprite);
    EXPECT_NEAR(corner.gridSprite->getContentSize().width * corner.gridSprite->getScale(),
                corner.hitRect.size.width, 0.01);
    EXPECT_TRUE(corner.gridSprite->isVisible());
    EXPECT_FALSE(corner.filledSprite->isVisible());
    EXPECT_EQ(corner.gridSprite->getParent()->getLocalZOrder(), 1);

    // Batches by image name with their drawing layers.
    board->game->paths[0]->hinted = true;
    board->DrawBoard();
    // Pipes lie on layer 1, dots on 2 and hint marks on 3, so a dot covers the pipe that starts on
    // it and a mark stays visible on its dot.
    EXPECT_EQ(board->batchNodes.at("end_01.png")->getLocalZOrder(), 2);
    EXPECT_EQ(board->batchNodes.at("path_hint.png")->getLocalZOrder(), 3);
    Drag({0, 1});
    EXPECT_EQ(board->batchNodes.at("line_end.png")->getLocalZOrder(), 1);
    EXPECT_EQ(board->GetBatchNode("end_01.png", 5.0f), board->batchNodes.at("end_01.png").get())
        << "a batch is made once; a later scale is ignored";

    ASSERT_TRUE(board->fingerCircle);
    EXPECT_EQ(board->fingerCircle->getLocalZOrder(), 10);
    EXPECT_EQ(board->fingerCircle->getOpacity(), 128);
    EXPECT_FALSE(board->fingerCircle->isVisible());
}

// A 7-inch tablet of 800 x 1280 takes the outline from the small image set (MyScale 0.45) and the fill
// from the large one (MyScaleFull 0.52): the two pictures differ in pixels but must cover the same area.
TEST_F(BoardLayoutTest, FrameOutlineAndFillCoverTheSameAreaAcrossImageSets) {
    setScreen(800, 1280, 7.0f);
    // These two guard the premise: with both scales on the same side of 0.5 the pictures would
    // come from one set, and equal widths would prove nothing.
    ASSERT_LE(MyScale, 0.5f);
    ASSERT_GT(MyScaleFull, 0.5f);
    Show("5;0,1,2;20,21,22");
    const std::vector<engine::Sprite*> frame = FrameSprites();
    ASSERT_EQ(frame.size(), 2u);
    ASSERT_TRUE(frame[0] && frame[1]);
    for (engine::Sprite* sprite : frame)
        EXPECT_NEAR(sprite->getContentSize().width * sprite->getScale(), 1.11f * BoardRect().size.width,
                    0.01);
}

TEST_F(BoardLayoutTest, WithoutPiecesOnlyFrameAndEmptyGridUntilFirstRedraw) {
    game = std::make_unique<MyGame>(false);
    ASSERT_TRUE(game->LoadGame("5;0,1,2;20,21,22"));
    board = MyBoard::create(nullptr, nullptr, true, false);
    scene->addChild(board);
    // With false as the last argument InitGame draws no pieces, so the first DrawBoard has to make
    // every batch and dot itself.
    board->InitGame(game.get(), BoardRect(), false);
    EXPECT_TRUE(board->batchNodes.empty());
    EXPECT_TRUE(board->painted.empty());

    board->DrawBoard();
    EXPECT_EQ(SpritesOf("end_01.png").size(), 2u);
    EXPECT_EQ(SpritesOf("end_02.png").size(), 2u);
}

} // namespace
