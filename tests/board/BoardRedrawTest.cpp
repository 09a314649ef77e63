/*
 * Checks that a redraw replaces only what has changed. DrawBoard describes the sprites it needs in
 * `wanted` and matches them with the records in `painted`, each a description with its sprite;
 * equal descriptions keep their sprite. The tests note sprites, pieces and the two running
 * counters, cause one change, and compare. Since the counters are never reset here, only
 * differences between two readings are used.
 */
#include "BoardFixture.h"

#include <random>
#include <set>
#include <utility>

namespace {

class BoardRedrawTest : public BoardFixture {
protected:
    // A set of addresses: it tells whether the same sprites are still in use, not in which order
    // they are painted.
    std::set<engine::Node*> PaintedSprites() const {
        std::set<engine::Node*> out;
        for (const auto& record : board->painted)
            out.insert(record->sprite.get());
        return out;
    }
};

TEST_F(BoardRedrawTest, RedrawWithoutChangeKeepsEverySprite) {
    Show("5;0,1,2,3,4;5,10,15,20;6,7,8,13");
    Drag({0, 1, 2, 3, 4});
    // The finger stays down on 10, so the redraws have a finished flow, an unfinished one and an
    // untouched one to keep.
    harness->touchDown(At(5));
    harness->touchMove(At(10));
    const auto before = PaintedSprites();
    const auto created = board->CreatedSpriteCount(), removed = board->RemovedSpriteCount();

    board->DrawBoard();
    board->DrawBoard();

    EXPECT_EQ(PaintedSprites(), before);
    EXPECT_EQ(board->CreatedSpriteCount(), created);
    EXPECT_EQ(board->RemovedSpriteCount(), removed);
    // Being listed in `painted` is not enough; each sprite must also still hang in the scene.
    for (engine::Node* sprite : before)
        EXPECT_NE(sprite->getParent(), nullptr);
}

struct HeadStep {
    const char* name;
    std::vector<int> drawn; // the finger stays down on the last square
    int next;
    // In order of square, because the test appends these to the pieces that Pieces() returned and
    // compares without sorting.
    std::vector<BoardPiece> created;
};

class HeadStepTest : public BoardRedrawTest, public ::testing::WithParamInterface<HeadStep> {};

// Only the old head's piece and the new head change, each a pipe piece with its rim beneath; every
// other sprite stays.
TEST_P(HeadStepTest, TouchesOnlyThePiecesAtTheHead) {
    const HeadStep& step = GetParam();
    Show("5;0,1,2,3,4;20,21,22,23,24");
    harness->touchDown(At(step.drawn.front()));
    for (std::size_t i = 1; i < step.drawn.size(); ++i)
        harness->touchMove(At(step.drawn[i]));
    const auto before = PaintedSprites();
    const std::vector<Piece> piecesBefore = Pieces();
    const auto created = board->CreatedSpriteCount(), removed = board->RemovedSpriteCount();

    harness->touchMove(At(step.next));

    // Every piece counts twice for its rim. A step makes two pieces, so four sprites are created,
    // while the old head's end piece and its rim are the two removed.
    EXPECT_EQ(board->CreatedSpriteCount() - created, 2 * step.created.size());
    EXPECT_EQ(board->RemovedSpriteCount() - removed, 2u);
    // Taking off the last element works only because the old head has the highest square before
    // the step, and the new pieces stay sorted because the next square is higher still: 2 then 3,
    // or 2 then 7.
    std::vector<Piece> expected = piecesBefore;
    expected.pop_back(); // the end piece on the old head
    expected.insert(expected.end(), step.created.begin(), step.created.end());
    EXPECT_EQ(Pieces(), expected);
    std::size_t kept = 0;
    for (engine::Node* sprite : PaintedSprites())
        kept += before.count(sprite);
    EXPECT_EQ(kept, before.size() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, HeadStepTest,
    ::testing::Values(
        HeadStep{"straight", {0, 1, 2}, 3, {{2, "line_whole.png", 270}, {3, "line_end.png", 90}}},
        HeadStep{"turn", {0, 1, 2}, 7, {{2, "line_corner.png", 180}, {7, "line_end.png", -180}}}),
    [](const auto& info) {
        std::string name = info.param.name;
        // The test framework accepts only letters, digits and underscores in the name of a
        // parameter.
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

// What one redraw must leave in `painted`, worked out by the plain linear search over the records
// before it: wanted descriptions without an equal record are appended in order (sprite still to be
// made, null here), then records without an equal wanted description go, from the last to the first.
std::vector<std::pair<SpriteDetails, engine::Node*>>
LinearRedraw(std::vector<std::pair<SpriteDetails, engine::Node*>> painted,
             const std::vector<SpriteDetails>& wanted) {
    auto equalTo = [](const SpriteDetails& d) {
        return [&d](const auto& other) { return MyBoard::CompareSprite(d, other.first); };
    };
    // Each new entry is visible to the descriptions that follow, so two equal ones in `wanted` add
    // a single record.
    for (const SpriteDetails& d : wanted) {
        if (std::none_of(painted.begin(), painted.end(), equalTo(d)))
            painted.emplace_back(d, nullptr);
    }
    // Going backwards, an erase moves only entries that were already looked at, so no index is
    // skipped. The test of i before the decrement ends the loop at 0 without wrapping.
    for (std::size_t i = painted.size(); i-- > 0;) {
        const SpriteDetails& d = painted[i].first;
        if (std::none_of(wanted.begin(), wanted.end(),
                         [&](const SpriteDetails& w) { return MyBoard::CompareSprite(w, d); }))
            painted.erase(painted.begin() + static_cast<std::ptrdiff_t>(i));
    }
    return painted;
}

// Random drags, lifts, hints and undos; after each, the hashed bookkeeping must have made exactly the
// sprites, in the same order, and kept exactly the records that the linear search would have.
TEST_F(BoardRedrawTest, BookkeepingMatchesTheLinearSearch) {
    Show("6;0,1,2;6,7,8,14;20,26,32;30,31,25,19;5,11,17,23,29,35");
    // A fixed seed makes a failing step repeatable. The generator's numbers are set by the
    // standard, and the plain remainder in pick keeps them equal across libraries, which
    // std::uniform_int_distribution does not promise.
    std::mt19937 rng(20240611);
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    int finger = -1;
    for (int step = 0; step < 600; ++step) {
        std::vector<std::pair<SpriteDetails, engine::Node*>> before;
        // The descriptions are copied, because the step may destroy the records they belong to.
        for (const auto& record : board->painted)
            before.emplace_back(*record->details, record->sprite.get());
        const auto created = board->CreatedSpriteCount(), removed = board->RemovedSpriteCount();

        // Out of 20, a lifted finger asks for a hint on 0, undoes on 1 and otherwise touches a
        // random square. A finger that is down lifts on 0 to 2 and otherwise moves by at most one
        // row and one column, diagonals and standing still included.
        const int action = pick(20);
        if (finger < 0 && action == 0) {
            game->Hint();
            board->DrawBoard();
        } else if (finger < 0 && action == 1) {
            game->Undo();
            board->DrawBoard();
        } else if (finger < 0) {
            finger = pick(36);
            harness->touchDown(At(finger));
            // A touch that takes no flow starts no drag, so the finger counts as lifted and the
            // next step may touch elsewhere.
            if (!game->currentPath)
                finger = -1;
        } else if (action < 3) {
            harness->touchUp(At(finger));
            finger = -1;
        } else {
            const int row = finger / 6 + pick(3) - 1, column = finger % 6 + pick(3) - 1;
            // A move off the board is not sent, so there is nothing to compare in this step.
            if (row < 0 || row > 5 || column < 0 || column > 5)
                continue;
            finger = row * 6 + column;
            harness->touchMove(At(finger));
        }

        // `wanted` is left from the latest redraw. If the step caused none, the search finds every
        // record still wanted and expects no change.
        const auto expected = LinearRedraw(before, board->wanted);
        ASSERT_EQ(board->painted.size(), expected.size()) << "step " << step;
        std::size_t made = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const MyBoardSprite& record = *board->painted[i];
            ASSERT_TRUE(MyBoard::CompareSprite(*record.details, expected[i].first)) << "step " << step;
            if (expected[i].second) {
                ASSERT_EQ(record.sprite.get(), expected[i].second) << "step " << step;
            } else {
                // A null sprite in the expectation stands for one made in this step, so the record
                // must hold a sprite that was not there before.
                ++made;
                ASSERT_TRUE(std::none_of(before.begin(), before.end(),
                                         [&](const auto& b) { return b.second == record.sprite.get(); }))
                    << "step " << step;
            }
        }
        ASSERT_EQ(board->CreatedSpriteCount() - created, made) << "step " << step;
        // What was there plus what was made, less what is left: 10 records, 2 made and 10 left
        // mean 2 removed.
        ASSERT_EQ(board->RemovedSpriteCount() - removed, before.size() + made - expected.size())
            << "step " << step;
    }
}

TEST_F(BoardRedrawTest, EqualDescriptionsShareOneSprite) {
    Show("5;0,1,2;20,21,22");
    // A flow whose second end sits on its first, as the tutorial builds them.
    board->game->paths[0]->endB = board->game->paths[0]->endA;
    board->DrawBoard();
    EXPECT_EQ(SpritesOf("end_01.png").size(), 1u);
    // Two dots for each of the two flows are wanted, but the first flow's two are equal and share
    // a record, which leaves three.
    EXPECT_EQ(board->wanted.size(), 4u);
    EXPECT_EQ(board->painted.size(), 3u);
}

TEST_F(BoardRedrawTest, RemovedFlowTakesItsLabelAlong) {
    host.SetPrefBool("show_flow_labels", true);
    Show("5;0,1,2;20,21,22");
    ASSERT_EQ(board->painted.size(), 8u) << "two dots and two letters per flow";
    engine::Node* letter = nullptr;
    for (const auto& record : board->painted) {
        if (record->details->label == 2)
            letter = record->sprite.get();
    }
    ASSERT_NE(letter, nullptr);
    // This reference keeps the letter alive after the board lets go of it, so that its parent can
    // still be asked for.
    engine::Ptr<engine::Node> keep(letter);
    board->game->RemovePath(board->game->paths[1].get());
    board->DrawBoard();
    EXPECT_EQ(letter->getParent(), nullptr);
    EXPECT_EQ(board->painted.size(), 4u);
}

TEST_F(BoardRedrawTest, NewLevelOnTheSameBoardStartsFromScratch) {
    host.SetPrefBool("show_flow_labels", true);
    Show("5;0,1,2;20,21,22");
    Drag({0, 1, 2});
    MyGame next(false);
    ASSERT_TRUE(next.LoadGame("6;0,1;34,35"));
    board->InitGame(&next, BoardRect(), true);
    EXPECT_EQ(board->squareDraws.size(), 36u);
    EXPECT_TRUE(SpritesOf("line_end.png").empty());
    EXPECT_EQ(SpritesOf("end_01.png").size(), 2u);
    EXPECT_EQ(board->painted.size(), 8u);
    // Letters are direct children on layer 4. Counting them there, and not in `painted`, also
    // finds letters of the old level that were left behind without a record.
    std::size_t boardChildren = 0;
    for (const auto& child : board->getChildren())
        boardChildren += child->getLocalZOrder() == 4;
    EXPECT_EQ(boardChildren, 4u) << "only the new level's letters";
    // The board works on the game it was given, and `next` ends with this function, so the board
    // goes back to the fixture's game before that.
    board->InitGame(game.get(), BoardRect(), true);
}

} // namespace
