/*
 * Checks what the board shows for its flows: pipe pieces with their rotation, dots, letters and
 * hint marks. Each test loads a level, changes it by touches or by setting fields of the game's
 * paths, and reads the sprites back. Touches redraw the board by themselves, whereas a field set
 * directly shows only after DrawBoard or InitGame. Pieces() gives the pipes in order of square, so
 * expected lists must be in that order too.
 */
#include "BoardFixture.h"

#include "engine/TtfLabel.h"

namespace {

class BoardPathTest : public BoardFixture {
protected:
    // Letters are direct children of the board, so a search by type finds them; the pieces are
    // looked up by image name instead.
    std::vector<engine::TtfLabel*> Letters() const {
        std::vector<engine::TtfLabel*> out;
        for (const auto& child : board->getChildren()) {
            if (auto* label = dynamic_cast<engine::TtfLabel*>(child.get()))
                out.push_back(label);
        }
        return out;
    }
};

struct FlowShape {
    const char* name;
    // Serves twice: as the first flow of the level and as the path of the finger, so the drag
    // starts and stops on the flow's own ends.
    std::vector<int> drawn;
    // Listed in the order of the drag; the test sorts a copy by square before it compares.
    std::vector<BoardPiece> pieces;
};

class FlowShapeTest : public BoardPathTest, public ::testing::WithParamInterface<FlowShape> {};

TEST_P(FlowShapeTest, PiecesAndRotations) {
    const FlowShape& shape = GetParam();
    std::string level = "5;";
    for (std::size_t i = 0; i < shape.drawn.size(); ++i)
        level += (i ? "," : "") + std::to_string(shape.drawn[i]);
    // The second flow sits in the last column, on squares that no shape uses, so it adds no pipe
    // and blocks no drag. The shape 1, 6, 7 gives the level "5;1,6,7;19,24".
    level += ";19,24";
    Show(level);
    Drag(shape.drawn);
    std::vector<Piece> expected = shape.pieces;
    std::sort(expected.begin(), expected.end(),
              [](const Piece& a, const Piece& b) { return a.square < b.square; });
    EXPECT_EQ(Pieces(), expected);
}

// Rotations run clockwise. An end piece at 0 opens downwards, at 90 to the left, at 180 upwards
// and at 270 to the right; the table writes that last turn as 270 on a flow's first square and as
// -90 on its last. A corner at 0 joins above and right, at 90 right and below, at 180 below and
// left, at 270 left and above. The direction of the drag does not change a corner: 1, 6, 7 and 7,
// 6, 1 both give 0 on square 6.
INSTANTIATE_TEST_SUITE_P(
    Shapes, FlowShapeTest,
    ::testing::Values(
        FlowShape{"down_a_column",
                  {2, 7, 12, 17, 22},
                  {{2, "line_end.png", 0},
                   {7, "line_whole.png", 0},
                   {12, "line_whole.png", 0},
                   {17, "line_whole.png", 0},
                   {22, "line_end.png", -180}}},
        FlowShape{"along_a_row_leftwards",
                  {9, 8, 7},
                  {{9, "line_end.png", 90}, {8, "line_whole.png", 90}, {7, "line_end.png", -90}}},
        FlowShape{
            "two_squares_face_each_other", {5, 10}, {{5, "line_end.png", 0}, {10, "line_end.png", -180}}},
        FlowShape{"from_above_to_the_right",
                  {1, 6, 7},
                  {{1, "line_end.png", 0}, {6, "line_corner.png", 0}, {7, "line_end.png", 90}}},
        FlowShape{"from_the_right_upwards",
                  {7, 6, 1},
                  {{7, "line_end.png", 90}, {6, "line_corner.png", 0}, {1, "line_end.png", 0}}},
        FlowShape{"from_the_right_downwards",
                  {7, 6, 11},
                  {{7, "line_end.png", 90}, {6, "line_corner.png", 90}, {11, "line_end.png", -180}}},
        FlowShape{"from_the_left_downwards",
                  {5, 6, 11},
                  {{5, "line_end.png", 270}, {6, "line_corner.png", 180}, {11, "line_end.png", -180}}},
        FlowShape{"from_above_to_the_left",
                  {1, 6, 5},
                  {{1, "line_end.png", 0}, {6, "line_corner.png", 270}, {5, "line_end.png", -90}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoardPathTest, LoneStartingEndShowsOnlyTheDots) {
    Show("5;0,1,2;20,21,22");
    harness->touchDown(At(0));
    EXPECT_TRUE(Pieces().empty());
    EXPECT_EQ(SpritesOf("end_01.png").size(), 2u);
    harness->touchUp(At(0));
}

TEST_F(BoardPathTest, CrossedFlowShowsUpToItsBreakAndComesBackWhole) {
    // The first flow's ends lie in the third row, on either side of the column, so a drag from 10
    // to the right meets the second flow at square 12, the third of its five squares.
    Show("5;10,14;2,7,12,17,22");
    Drag({2, 7, 12, 17, 22});
    const std::vector<Piece> whole = Pieces();
    // Kept only to compare addresses later; the sprite is not read through this pointer.
    engine::Node* firstEnd = SpritesOf("line_end.png").front();

    harness->touchDown(At(10));
    harness->touchMove(At(11));
    harness->touchMove(At(12));
    const std::vector<Piece> crossed = {{2, "line_end.png", 0},
                                        {7, "line_end.png", -180},
                                        {10, "line_end.png", 270},
                                        {11, "line_whole.png", 270},
                                        {12, "line_end.png", 90}};
    EXPECT_EQ(Pieces(), crossed);
    // The dragged flow's squares show the empty grid; the crossed flow keeps its filled squares.
    EXPECT_TRUE(board->squareDraws[11]->gridSprite->isVisible());
    // Square 17 lies behind the break: its pipe is gone, but the fill stays, because the flow is
    // only interrupted as long as the finger holds square 12.
    EXPECT_TRUE(board->squareDraws[17]->filledSprite->isVisible());

    // Stepping back to 11 gives up square 12, so the second flow gets its five pieces back and the
    // dragged one keeps two, seven in all.
    harness->touchMove(At(11));
    std::vector<Piece> retreated = whole;
    retreated.push_back({10, "line_end.png", 270});
    retreated.push_back({11, "line_end.png", 90});
    std::sort(retreated.begin(), retreated.end(),
              [](const Piece& a, const Piece& b) { return a.square < b.square; });
    EXPECT_EQ(Pieces(), retreated);
    bool firstEndKept = false;
    for (engine::Node* sprite : SpritesOf("line_end.png"))
        firstEndKept = firstEndKept || sprite == firstEnd;
    EXPECT_TRUE(firstEndKept) << "the piece before the break was never touched";
    harness->touchUp(At(11));
}

TEST_F(BoardPathTest, CrossingAtTheSecondSquareLeavesNoPipe) {
    Show("5;5,9;2,7,12");
    Drag({2, 7, 12});
    harness->touchDown(At(5));
    harness->touchMove(At(6));
    harness->touchMove(At(7));
    // The crossing at 7 leaves the other flow only square 2, and a single square has no neighbour
    // to draw a pipe towards. What remains must belong to the drag over 5, 6 and 7.
    for (const Piece& piece : Pieces())
        EXPECT_TRUE(piece.square >= 5 && piece.square <= 7 && piece.square != 2) << piece.square;
    EXPECT_EQ(SpritesOf("end_02.png").size(), 2u);
    harness->touchUp(At(7));
}

TEST_F(BoardPathTest, ScreenshotModeShowsHiddenFlowsAsDotsWithoutLettersOrMarks) {
    host.SetPrefBool("show_flow_labels", true);
    game = std::make_unique<MyGame>(false);
    ASSERT_TRUE(game->LoadGame("5;0,1,2;20,21,22;10,11,12"));
    // The squares are filled in directly, without touches, and everything is set before InitGame,
    // which draws at once. One flow is shown, one hidden and one hinted, to cover the three cases
    // in a single picture.
    game->paths[0]->squares = {0, 1, 2};
    game->paths[1]->squares = {20, 21, 22};
    game->paths[1]->hidden = true;
    game->paths[2]->hinted = true;
    board = MyBoard::create(nullptr, nullptr, false, true);
    board->InitGame(game.get(), engine::Rect(0, 0, 512, 512), true);

    EXPECT_EQ(Pieces().size(), 3u) << "only the shown flow's pipe";
    for (const Piece& piece : Pieces())
        EXPECT_LT(piece.square, 3);
    EXPECT_EQ(SpritesOf("end_02.png").size(), 2u);
    EXPECT_TRUE(SpritesOf("path_hint.png").empty());
    EXPECT_TRUE(Letters().empty());
}

TEST_F(BoardPathTest, LettersSitAboveTheDotsAndTurnBlackOnBrightColours) {
    host.SetPrefBool("show_flow_labels", true);
    // The number before the backtick is the colour. The third flow takes colour 12 but still gets
    // the letter C, since letters follow the flow's place in the level.
    Show("5;0,1,2;20,21,22;12`4,9,14");
    game->paths[0]->hinted = true;
    board->DrawBoard();
    const std::vector<engine::TtfLabel*> letters = Letters();
    ASSERT_EQ(letters.size(), 6u);
    EXPECT_TRUE(SpritesOf("path_hint.png").empty()) << "letters replace the hint marks";
    for (engine::TtfLabel* letter : letters) {
        EXPECT_EQ(letter->getFontName(), "Helvetica");
        EXPECT_FLOAT_EQ(letter->getFontSize(), board->squareSize * 0.5f);
        EXPECT_EQ(letter->getLocalZOrder(), 4);
    }
    // Finds a letter by position, in the board's child coordinates: the square's centre, raised by
    // 0.06 of a square, plus the offsets. Null means that no letter sits there.
    auto letterAt = [&](int square) -> engine::TtfLabel* {
        const engine::Vec2 c = At(square);
        for (engine::TtfLabel* letter : letters) {
            if (std::abs(letter->getPositionX() - (c.x + board->offsetX)) < 0.01f &&
                std::abs(letter->getPositionY() - (c.y + 0.06f * board->squareSize + board->offsetY)) < 0.01f)
                return letter;
        }
        return nullptr;
    };
    ASSERT_NE(letterAt(14), nullptr);
    EXPECT_EQ(letterAt(14)->getString(), "C");
    EXPECT_EQ(letterAt(14)->getColor(), engine::Color3B::black()) << "colour 12 is bright";
    ASSERT_NE(letterAt(0), nullptr);
    EXPECT_EQ(letterAt(0)->getString(), "A");
    EXPECT_EQ(letterAt(0)->getColor(), engine::Color3B::white());
}

TEST_F(BoardPathTest, EditorShowsNoLetters) {
    host.SetPrefBool("show_flow_labels", true);
    Show("5;0,1,2;20,21,22", true);
    EXPECT_TRUE(Letters().empty());
}

TEST_F(BoardPathTest, HintMarksOnBothEndsBlackOnBrightColours) {
    // The label preference is left alone here, because letters would take the place of the marks.
    // Colour 12 lies on squares 0 to 2, so the square under a mark tells which colour it has to
    // contrast with.
    Show("5;12`0,1,2;0`20,21,22");
    game->paths[0]->hinted = true;
    game->paths[1]->hinted = true;
    board->DrawBoard();
    const std::vector<engine::Node*> marks = SpritesOf("path_hint.png");
    ASSERT_EQ(marks.size(), 4u);
    for (engine::Node* mark : marks) {
        const bool bright = SquareUnder(mark) < 3;
        EXPECT_EQ(mark->getColor(), bright ? engine::Color3B::black() : engine::Color3B::white());
    }
    // Taking a hinted flow clears its mark.
    harness->touchDown(At(0));
    EXPECT_EQ(SpritesOf("path_hint.png").size(), 2u);
    harness->touchUp(At(0));
}

TEST_F(BoardPathTest, PipesAreTintedWithTheFlowColour) {
    Show("5;3`0,1,2;20,21,22");
    Drag({0, 1, 2});
    for (const char* image : {"line_end.png", "line_whole.png"}) {
        for (engine::Node* sprite : SpritesOf(image)) {
            EXPECT_EQ(sprite->getColor(), MyColors[3].color);
            EXPECT_EQ(sprite->getOpacity(), 200);
        }
    }
    // Colour 3 uses the dot picture number 4. The dot picture brings its own colour, and a white
    // tint leaves it as it is, unlike the pipe pictures, which are coloured by their tint.
    for (engine::Node* dot : SpritesOf("end_04.png"))
        EXPECT_EQ(dot->getColor(), engine::Color3B::white());
    auto* piece = dynamic_cast<engine::Sprite*>(SpritesOf("line_whole.png").front());
    ASSERT_NE(piece, nullptr);
    EXPECT_NEAR(piece->getContentSize().width * piece->getScale(), board->squareSize, 0.01)
        << "a 199-pixel pipe image spans one square";
}

} // namespace
