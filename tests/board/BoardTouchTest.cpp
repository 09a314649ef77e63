/*
 * Drives a MyBoard with simulated touches and checks which touches it claims, how they change the
 * game's paths, what gets reported and what gets drawn. ShowOwned puts up a board that reports to
 * an Owner, which records the codes, while Underneath counts the touch starts that the board
 * passes on, so an unchanged count means the board took the touch. Touch points count y upwards,
 * whereas gridRect and GetSquare count it downwards, hence the conversions with kHeight minus y.
 */
#include "BoardFixture.h"

#include "engine/Director.h"
#include "engine/TouchDelegate.h"
#include "engine/TouchDispatcher.h"

namespace {

// An owner as the screens are: a node whose member function hears the board.
class Owner : public engine::Node {
public:
    // The code arrives through a pointer, so its value is copied during the call instead of
    // keeping the pointer. Entries at the same index in senders and codes belong to the same call.
    void menuObjCallback(engine::Ref* sender, int* code) {
        senders.push_back(sender);
        codes.push_back(*code);
    }
    std::vector<engine::Ref*> senders;
    // 0 stands for a square newly reached in a drag and 1 for the end of the drag; 2 comes just
    // before that 1 when an editor drag is lifted outside the board.
    std::vector<int> codes;
};

// Whatever lies under the board on the screen: it sees the touches the board leaves.
class Underneath : public engine::TouchDelegate {
public:
    // Returning false leaves the touch unclaimed, so this delegate counts starts without taking
    // part in the drag.
    bool touchBegan(engine::Touch*) override {
        ++began;
        return false;
    }
    int began = 0;
};

class BoardTouchTest : public BoardFixture {
protected:
    void SetUp() override {
        BoardFixture::SetUp();
        owner = engine::make<Owner>();
        engine::Director::instance().getTouchDispatcher().addTargetedDelegate(&underneath, 1, false);
    }
    // The dispatcher belongs to the Director singleton and was given the address of a member of
    // this fixture, so the delegate has to come out before the fixture is destroyed.
    void TearDown() override {
        engine::Director::instance().getTouchDispatcher().removeDelegate(&underneath);
        BoardFixture::TearDown();
    }

    // Swaps the board that Show put up for one whose target is the owner, keeping the game. The
    // old board leaves the scene before the pointer is overwritten, otherwise two boards would
    // compete for the same touches. In a level such as 5;0,1,2;20,21,22 the board is five squares
    // wide, squares are numbered row by row from the top left, and each later group lists one flow
    // from end to end.
    MyBoard& ShowOwned(const std::string& level, bool editorMode = false) {
        Show(level, editorMode);
        scene->removeChild(board);
        board = MyBoard::create(owner.get(), &Owner::menuObjCallback, true, false);
        scene->addChild(board);
        board->InitGame(game.get(), BoardRect(), true);
        return *board;
    }

    // A point at a distance of `squares` square sizes straight above the centre of a square.
    engine::Vec2 Above(int square, float squares) const {
        return At(square) + engine::Vec2(0, squares * board->squareSize);
    }

    // Adds up the line glows and the end glows, so zero means that no join is being shown.
    std::size_t GlowCount() const {
        std::size_t n = 0;
        for (const char* image :
             {"line_glow_end.png", "line_glow_whole.png", "line_glow_corner.png", "end_glow.png"})
            n += SpritesOf(image).size();
        return n;
    }

    engine::Ptr<Owner> owner;
    Underneath underneath;
};

TEST_F(BoardTouchTest, ClaimsOnlyTouchesThatTakeAFlow) {
    ShowOwned("5;0,1,2;20,21,22");
    struct Case {
        const char* where;
        engine::Vec2 point;
        bool claimed;
    };
    // Its y runs down from the top, so the frame case below turns it round before using it as a
    // touch point.
    const engine::Rect grid = board->gridRect;
    const Case cases[] = {
        {"end", At(0), true},
        {"empty square", At(12), false},
        {"frame", engine::Vec2(grid.getMinX() - 5, kHeight - grid.getMidY()), false},
        {"outside the board", engine::Vec2(kWidth / 2, 10), false},
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because the counter keeps growing over the loop.
        const int before = underneath.began;
        harness->touchDown(c.point);
        EXPECT_EQ(underneath.began == before, c.claimed) << c.where;
        EXPECT_EQ(game->currentPath != nullptr, c.claimed) << c.where;
        harness->touchMove(At(1));
        harness->touchUp(At(1));
        // A claimed touch on square 0 followed by a move to 1 gives two squares. An unclaimed one
        // must leave the path empty even though the same move and lift follow.
        EXPECT_EQ(game->paths[0]->squares.size(), c.claimed ? 2u : 0u) << c.where;
        // Empties the path again so that the next case does not inherit squares from this one.
        game->Reset(false);
    }
}

TEST_F(BoardTouchTest, DisabledBoardLeavesTheModelAlone) {
    ShowOwned("5;0,1,2;20,21,22");
    board->touchEnabled = false;
    Drag({0, 1, 2});
    EXPECT_EQ(underneath.began, 1);
    EXPECT_TRUE(game->paths[0]->squares.empty());
    EXPECT_EQ(game->historyPos, 1);
    EXPECT_TRUE(owner->codes.empty());
}

// Touching the end at square 0 reports nothing by itself; the moves to 1 and 2 give one 0 each,
// and the lift adds the 1. Moving within square 1 or off the board adds no code and does not break
// the flow, which carries on from 1 to 2.
TEST_F(BoardTouchTest, ReportsEachNewSquareOnceAndTheLift) {
    ShowOwned("5;0,1,2,3,4;20,21,22");
    harness->touchDown(At(0));
    harness->touchMove(At(1));
    harness->touchMove(At(1) + engine::Vec2(board->squareSize * 0.3f, 0)); // same square
    harness->touchMove(engine::Vec2(kWidth / 2, 20));                      // off the board
    harness->touchMove(At(2));
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 0}));
    ASSERT_FALSE(owner->senders.empty());
    EXPECT_EQ(owner->senders[0], board.get());

    ASSERT_TRUE(board->fingerCircle->isVisible());
    EXPECT_EQ(board->fingerCircle->getPosition(), At(2) + engine::Vec2(board->offsetX, board->offsetY));
    EXPECT_EQ(board->fingerCircle->getColor(), MyColors[0].color);

    harness->touchUp(At(2));
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 0, 1}));
    EXPECT_FALSE(board->fingerCircle->isVisible());
    EXPECT_EQ(game->paths[0]->squares, (std::vector<int>{0, 1, 2}));
}

// One finger distance above the target end, in square sizes measured from the centre of the end's
// square, and whether the flow should join from there.
struct Snap {
    float squaresAway;
    bool joins;
};

// BoardTouchTest is not parameterised itself, so the parameter is added through WithParamInterface
// rather than TestWithParam.
class SnapTest : public BoardTouchTest, public ::testing::WithParamInterface<Snap> {};

// The target end is in the top row, so the finger is off the board above it.
TEST_P(SnapTest, FingerNearTheTargetEndJoinsTheFlow) {
    ShowOwned("5;0,1,2,3,4;20,21,22");
    harness->touchDown(At(0));
    for (int square : {1, 2, 3})
        harness->touchMove(At(square));
    const engine::Vec2 finger = Above(4, GetParam().squaresAway);
    // Makes sure the point really lies off the board; otherwise a join would come from simply
    // entering square 4 and prove nothing about snapping.
    ASSERT_EQ(board->GetSquare(engine::Vec2(finger.x, kHeight - finger.y)), nullptr);
    harness->touchMove(finger);
    EXPECT_EQ(game->paths[0]->IsComplete(), GetParam().joins);
    // Squares 1, 2 and 3 give three reports, and a join adds a fourth for square 4.
    EXPECT_EQ(owner->codes.size(), GetParam().joins ? 4u : 3u);
    EXPECT_EQ(GlowCount() > 0, GetParam().joins);
    harness->touchUp(finger);
}

// A square's edge is 0.5 from its centre, so both points are above the top row, and the limit for
// joining lies between 0.7 and 0.8.
INSTANTIATE_TEST_SUITE_P(Distances, SnapTest, ::testing::Values(Snap{0.7f, true}, Snap{0.8f, false}));

TEST_F(BoardTouchTest, JoinGlowsOnceAndFadesAway) {
    ShowOwned("5;0,1,2;20,21,22");
    harness->touchDown(At(0));
    harness->touchMove(At(1));
    EXPECT_EQ(GlowCount(), 0u);
    harness->touchMove(At(2));
    // One glow per piece and one around each end.
    EXPECT_EQ(SpritesOf("line_glow_end.png").size(), 2u);
    // Flow 0, 1, 2 has two end pieces and one straight piece between them; with the two end glows
    // that makes the five counted below.
    EXPECT_EQ(SpritesOf("line_glow_whole.png").size(), 1u);
    EXPECT_EQ(SpritesOf("end_glow.png").size(), 2u);
    // 0.6 squares up is past the top edge but within joining distance, so the flow stays complete
    // and no second set of glows may appear.
    harness->touchMove(At(2) + engine::Vec2(0, board->squareSize * 0.6f)); // still snapped to the end
    EXPECT_EQ(GlowCount(), 5u);
    // Both ends are in the top row; their glows sit a little higher.
    for (engine::Node* glow : SpritesOf("end_glow.png")) {
        EXPECT_EQ(glow->getColor(), MyColors[0].color);
        // The lift is cut to a whole number, as the cast shows, so the comparison can be exact.
        EXPECT_EQ(glow->getPositionY(), At(0).y + board->offsetY + static_cast<int>(20 * MyScale));
    }
    harness->touchUp(At(2));

    harness->advance(0.3);
    EXPECT_EQ(GlowCount(), 5u);
    EXPECT_GT(SpritesOf("end_glow.png").front()->getOpacity(), 0);
    // This makes 0.8 seconds since the join: the glows were still there at 0.3 and must be gone by
    // now.
    harness->advance(0.5);
    EXPECT_EQ(GlowCount(), 0u);
    EXPECT_EQ(Pieces().size(), 3u) << "the pipe itself stays";
}

// Flow 1 is being dragged along the middle row across flow 2 (down the middle column) when a second
// finger lands on flow 3. Were it to take flow 3, its lift would clear flow 2's pending cut and leave
// flows 1 and 2 on the same square.
TEST_F(BoardTouchTest, SecondFingerDuringADragIsNotClaimed) {
    ShowOwned("5;10,14;2,7,12,17,22;0,5");
    Drag({2, 7, 12, 17, 22});
    Drag({0, 5});
    // The two drags that set up flows 2 and 3 reported codes too; clearing them leaves just those
    // of the drag under test.
    owner->codes.clear();
    harness->touchDown(At(10), 0);
    harness->touchMove(At(11), 0);
    harness->touchMove(At(12), 0);
    const int before = underneath.began;

    harness->touchDown(At(5), 1);
    EXPECT_EQ(underneath.began, before + 1) << "the second finger goes to what lies beneath";
    EXPECT_EQ(game->currentPath, game->paths[0].get());
    harness->touchMove(At(6), 1);
    harness->touchUp(At(6), 1);
    EXPECT_EQ(game->paths[2]->squares, (std::vector<int>{0, 5}));

    harness->touchMove(At(13), 0);
    harness->touchUp(At(13), 0);
    // One 0 each for squares 11, 12 and 13 and a single 1 for the first finger's lift, so the
    // second finger added nothing.
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 0, 0, 1}));
    EXPECT_EQ(game->paths[0]->squares, (std::vector<int>{10, 11, 12, 13}));
    EXPECT_EQ(game->paths[1]->squares, (std::vector<int>{2, 7})) << "the crossed flow is cut";
}

TEST_F(BoardTouchTest, BoardTakenOffTheStageMidDragTakesTouchesAgainWhenBack) {
    ShowOwned("5;0,1,2;20,21,22");
    harness->touchDown(At(0));
    harness->touchMove(At(1));
    // The board goes while the finger is still down, so the lift that follows happens when it is
    // off the stage. A drag left open here would keep the board from taking a new touch later.
    scene->removeChild(board);
    harness->touchUp(At(1));
    scene->addChild(board);
    EXPECT_EQ(game->currentPath, nullptr) << "the drag that lost its finger ended";
    // The interrupted drag still counts as one move.
    EXPECT_EQ(game->moves, 1);
    harness->touchDown(At(20));
    EXPECT_EQ(game->currentPath, game->paths[1].get());
    harness->touchUp(At(20));
}

// A level change while a join still glows: the glow goes with the old layout instead of waiting,
// paused off the stage, in the action manager for ever.
TEST_F(BoardTouchTest, NewLayoutTakesFadingGlowsAlong) {
    ShowOwned("5;0,1,2;20,21,22");
    Drag({0, 1, 2});
    ASSERT_FALSE(SpritesOf("end_glow.png").empty());
    // Holds a reference of its own, so the glow can still be examined after the layout has let go
    // of it.
    engine::Ptr<engine::Node> glow(SpritesOf("end_glow.png").front());
    board->InitGame(game.get(), BoardRect(), true);
    EXPECT_EQ(glow->getParent(), nullptr);
    EXPECT_EQ(glow->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(glow->referenceCount(), 1) << "only this test still holds it";
}

TEST_F(BoardTouchTest, EditorDropOutsideTheBoardReportsTwoBeforeOne) {
    ShowOwned("5;0,1,2;20,21,22", true);
    harness->touchDown(At(2));
    harness->touchMove(At(3));
    harness->touchUp(engine::Vec2(kWidth / 2, 5));
    // The move to square 3 gives the 0 and the lift outside gives 2 and then 1. The second drag
    // below is lifted on square 4, inside the board, and so gives no 2.
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 2, 1}));

    owner->codes.clear();
    harness->touchDown(At(3));
    harness->touchMove(At(4));
    harness->touchUp(At(4));
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 1}));
}

// Flow 1 is dragged along the middle row across flow 2, which runs down the middle column.
TEST_F(BoardTouchTest, CancelledTouchEndsTheDragLikeALift) {
    ShowOwned("5;10,14;2,7,12,17,22");
    Drag({2, 7, 12, 17, 22});
    // Taken after flow 2 is drawn, so that the comparison at the end covers the cancelled drag
    // alone.
    const int moves = game->moves;
    owner->codes.clear();
    harness->touchDown(At(10));
    harness->touchMove(At(11));
    harness->touchMove(At(12));
    // The index of the last square flow 2 would keep: crossing it at 12, index 2 of 2, 7, 12, 17,
    // 22, leaves indices 0 and 1. The cut stays pending until the drag ends.
    ASSERT_EQ(game->paths[1]->breakIndex, 1);

    harness->touchCancel(At(12));
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 0, 1}));
    EXPECT_EQ(game->currentPath, nullptr);
    EXPECT_FALSE(board->fingerCircle->isVisible());
    EXPECT_EQ(game->paths[1]->squares, (std::vector<int>{2, 7})) << "the cut is made final";
    EXPECT_EQ(game->moves, moves + 1);
    EXPECT_TRUE(board->squareDraws[11]->filledSprite->isVisible()) << "the flow is no longer dragged";
}

// Same path as an editor drop outside the board, but a cancel must end the drag with just 1,
// without the 2 that a lift there reports.
TEST_F(BoardTouchTest, CancelledEditorDragOutsideTheBoardIsNoDrop) {
    ShowOwned("5;0,1,2;20,21,22", true);
    harness->touchDown(At(2));
    harness->touchMove(At(3));
    harness->touchCancel(engine::Vec2(kWidth / 2, 5));
    EXPECT_EQ(owner->codes, (std::vector<int>{0, 1}));
}

TEST_F(BoardTouchTest, BoardWithoutTargetReportsNothing) {
    Show("5;0,1,2;20,21,22");
    int calls = 0;
    // The callback is set by hand while no owner is handed to Show, so the zero count shows that a
    // callback alone is not enough for a report.
    board->callback = [&](MyBoard*, int*) { ++calls; };
    Drag({0, 1, 2});
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(game->paths[0]->IsComplete());
}

// InitGame is not called here, so the board is on the stage with no game, and a touch in the
// middle of the screen has to pass through to what lies beneath.
TEST_F(BoardTouchTest, BoardWithoutGameClaimsNothing) {
    board = MyBoard::create(owner.get(), &Owner::menuObjCallback, true, false);
    scene->addChild(board);
    harness->touchDown(engine::Vec2(kWidth / 2, kHeight / 2));
    harness->touchUp(engine::Vec2(kWidth / 2, kHeight / 2));
    EXPECT_EQ(underneath.began, 1);
    EXPECT_TRUE(owner->codes.empty());
}

} // namespace
