/*
 * Plays through the level editor with touches and the back key, then checks the outcome in the
 * game model, the widgets, the editor's globals and the file of stored levels. Most tests open a
 * new level from the list, place flows by dropping a colour and dragging on from it, and then
 * save, undo or leave. Squares are numbered from 0 along the rows, so on a 5 x 5 board the square
 * below 8 is 13. Opening another screen creates a new layer, so the editor pointer has to be
 * fetched again after each such change.
 */
#include "EditorFixture.h"

#include "game/TutorialLayer.h"

#include <functional>

using engine::Vec2;

namespace {

using LevelEditorTest = EditorFixture;

TEST_F(LevelEditorTest, AColourDroppedOnAFreeSquarePlacesAnEndAndItsCellTurnsFaint) {
    LevelEditorLayer* e = openNewLevel();
    ASSERT_NE(e, nullptr);
    EXPECT_FALSE(e->getUndoButton()->isEnabled()) << "a fresh board has nothing to undo";
    EXPECT_EQ(e->getGroups().size(), 16u);

    // The gesture is sent in parts because the dragged sprite exists only between touch down and
    // touch up. The fixture's dropColour would have finished before it could be examined.
    harness->touchDown(cellAt(3));
    harness->touchMove(squareAt(7));
    ASSERT_NE(e->getDragSprite(), nullptr);
    EXPECT_EQ(e->getDragSprite()->getPosition(), squareAt(7)) << "over the board the end snaps to the square";
    harness->touchUp(squareAt(7));

    MyGame* game = e->getGame();
    ASSERT_EQ(game->paths.size(), 1u);
    EXPECT_EQ(game->paths[0]->color, 3);
    EXPECT_EQ(game->paths[0]->endA, 7);
    EXPECT_EQ(game->paths[0]->squares, std::vector<int>{7});
    EXPECT_EQ(e->getDragSprite(), nullptr);
    // Each colour can be placed once: remaining falls from 1 to 0, and the faint cell is how the
    // palette shows it. The neighbouring colour 2 is checked to prove that only the used cell
    // changes.
    EXPECT_EQ(e->getGroups()[3]->remaining, 0);
    EXPECT_EQ(e->getGroups()[3]->sprite->getOpacity(), DraggableGroup::kUsedOpacity);
    EXPECT_EQ(e->getGroups()[2]->sprite->getOpacity(), DraggableGroup::kFreeOpacity);
    EXPECT_TRUE(e->getUndoButton()->isEnabled());

    // The second end follows the pipe in the editor.
    drawFlow({7, 8, 13});
    // The drag starts on the end already placed at 7, goes right to 8 and down to 13. The last
    // square it reaches becomes the other end.
    EXPECT_EQ(game->paths[0]->endB, 13);
}

TEST_F(LevelEditorTest, PlacingEdgeCases) {
    struct Case {
        const char* name;
        std::function<void()> act;
        int flows;
        bool squareUsedShown;
        int colourTwoRemaining;
    };
    // The actions look up the editor when they run, so the table can be built before one is open.
    // Each case gets a new level, and no flow carries over to the next. The undo case has to stay
    // last, because the check after the loop reads the board it leaves behind.
    const Case cases[] = {
        {"a square holding an end",
         [this] {
             dropColour(1, 0);
             dropColour(2, 0);
         },
         1, true, 1},
        {"a square holding a pipe",
         [this] {
             placeFlow(1, {0, 1, 2});
             dropColour(2, 1);
         },
         1, true, 1},
        {"dropped beside the board",
         [this] {
             harness->drag({cellAt(2), Vec2(5, 5)});
         },
         0, false, 1},
        {"a used colour is not claimed",
         [this] {
             dropColour(2, 0);
             harness->drag({cellAt(2), squareAt(12)});
         },
         1, false, 0},
        {"free again after undoing its placement",
         [this] {
             dropColour(2, 0);
             tap(editor()->getUndoButton());
             dropColour(2, 12);
         },
         1, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LevelEditorLayer* e = openNewLevel();
        c.act();
        EXPECT_EQ(e->getGame()->paths.size(), static_cast<std::size_t>(c.flows));
        EXPECT_EQ(e->getDialog()->isShowing, c.squareUsedShown);
        // DialogCurrent is a global and not part of the dialog, so it is compared only in the
        // cases where a dialog has to be up.
        if (c.squareUsedShown) {
            EXPECT_EQ(DialogCurrent, DialogSquareUsed);
            EXPECT_EQ(dialogText(e->getDialog()), shown("msg_square_used"));
        }
        EXPECT_EQ(e->getGroups()[2]->remaining, c.colourTwoRemaining);
        EXPECT_EQ(e->getDragSprite(), nullptr);
    }
    // After the undo the colour went to square 12: the one flow is there.
    EXPECT_EQ(editor()->getGame()->paths[0]->endA, 12);
}

TEST_F(LevelEditorTest, TheThreeChecksRefuseInOrderAndStoreNothing) {
    struct Case {
        std::vector<std::vector<int>> flows;
        const char* key;
    };
    // Each case breaks one rule and keeps the other two, so the message shows which check refused.
    // The second has four flows covering 10 + 2 + 13 = 25 squares, but one flow is only two long.
    // The third has three flows of five, which leaves 10 of the 25 squares empty.
    const Case cases[] = {
        // Two flows fill the board and are still too few.
        {{{0, 1, 2, 3, 4, 9, 8, 7, 6, 5, 10, 11, 12, 13, 14}, {15, 16, 17, 18, 19, 24, 23, 22, 21, 20}},
         "msg_validate_3_colors"},
        {{row(0), row(1), {10, 11}, {12, 13, 14, 19, 18, 17, 16, 15, 20, 21, 22, 23, 24}},
         "msg_validate_path_length_3"},
        {{row(0), row(1), row(2)}, "msg_validate_all_squares"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        LevelEditorLayer* e = openNewLevel();
        for (std::size_t i = 0; i < c.flows.size(); ++i)
            placeFlow(static_cast<int>(i), c.flows[i]);
        // Makes sure that every flow was really placed. A drag that missed would also lead to a
        // refusal, but for another reason.
        ASSERT_EQ(e->getGame()->paths.size(), c.flows.size());
        saveFromPause();
        ASSERT_TRUE(e->getDialog()->isShowing);
        EXPECT_EQ(DialogCurrent, DialogInvalidLevel);
        EXPECT_EQ(dialogText(e->getDialog()), shown(c.key));
        EXPECT_EQ(storedLevels(), "");
        // The number -1 stands for a level that has no line in the store yet, and a refused save
        // must leave it so.
        EXPECT_EQ(EditorLevelNo, -1);
        answerDialog(e->getDialog(), 0);
        EXPECT_EQ(editor(), e) << "a refused level stays in the editor";
    }
}

TEST_F(LevelEditorTest, ANewLevelIsAppendedThenEditingItReplacesTheSameLine) {
    storeLevels("5;0`0,1,2,3,4\n");
    LevelEditorLayer* e = openNewLevel();
    fillFiveRows();
    saveFromPause();
    ASSERT_EQ(DialogCurrent, DialogSavedLevel);
    const std::string saved = e->getGame()->GetLevelString();
    EXPECT_EQ(storedLevels(), "5;0`0,1,2,3,4\n" + saved + "\n");
    EXPECT_EQ(EditorLevelNo, 2);

    answerDialog(e->getDialog(), 0);
    settle();
    CustomLevelLayer* l = list();
    ASSERT_NE(l, nullptr) << "the saved dialog goes back to the list";
    EXPECT_EQ(l->getScrollLayer()->getCurrentPage(), 2) << "at the saved level's page";

    // The list stands at the saved level's page, so its edit button opens that level and not the
    // first one.
    tap(l->getEditButton());
    settle();
    e = editor();
    ASSERT_NE(e, nullptr);
    // The level has been written and read back by now. Comparing it before any change proves that
    // the round trip loses nothing.
    ASSERT_EQ(e->getGame()->GetLevelString(), saved);
    tap(e->getResetButton());
    // Columns in colours 5 to 9 replace the rows in colours 0 to 4, so the edited text has to
    // differ. For c = 1 this is colour 6 on squares 1, 6, 11, 16 and 21.
    for (int c = 0; c < 5; ++c)
        placeFlow(c + 5, {c, c + 5, c + 10, c + 15, c + 20});
    saveFromPause();
    const std::string edited = e->getGame()->GetLevelString();
    EXPECT_NE(edited, saved);
    EXPECT_EQ(storedLevels(), "5;0`0,1,2,3,4\n" + edited + "\n");
    EXPECT_EQ(EditorLevelNo, 2);
}

TEST_F(LevelEditorTest, TheHistoryRebuildsTheLevelBeingEdited) {
    // The two levels differ in board size, so the number of rows alone tells which line was
    // loaded.
    storeLevels("5;0`0,1,2;1`3,4\n6;2`0,1\n");
    EditorLevelNo = 2;
    // The history entry is the same here and in the second half of the test. Only EditorLevelNo
    // says which level to rebuild, so it has to be set before the scene is built.
    harness->runScene(FrameHooks::BuildScene(MyScene{SceneNo::LevelEditor, TransitionType::FadeQuick, 0}));
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(editor()->getGame()->rows, 6);
    EXPECT_EQ(EditorBoardSize, 6);
    EXPECT_EQ(EditorLevelNo, 2);

    EditorLevelNo = -1;
    harness->runScene(FrameHooks::BuildScene(MyScene{SceneNo::LevelEditor, TransitionType::FadeQuick, 0}));
    EXPECT_TRUE(editor()->getGame()->paths.empty());
    EXPECT_EQ(editor()->getGame()->rows, 6) << "a new level of the size kept between visits";
}

TEST_F(LevelEditorTest, OnlyTheFirstSizeTapEverAsks) {
    LevelEditorLayer* e = openNewLevel();
    tap(e->getSizeButton());
    ASSERT_TRUE(e->getDialog()->isShowing);
    EXPECT_EQ(DialogCurrent, DialogChangeBoardSize);
    EXPECT_TRUE(TarnoUtil::GetPrefBool("showed_change_board_size", false)) << "stored at once";
    // Button 1 is cancel. The question already counts as asked at this point, so the next tap
    // opens the slider even though the player declined.
    answerDialog(e->getDialog(), 1);
    EXPECT_FALSE(e->getSlider()->isVisible()) << "cancel changes nothing";

    tap(e->getSizeButton());
    EXPECT_FALSE(e->getDialog()->isShowing);
    EXPECT_TRUE(e->getSlider()->isVisible());
    EXPECT_TRUE(e->getCatchAll()->isVisible());
    tap(e->getCatchAll());
    EXPECT_FALSE(e->getSlider()->isVisible());

    // A later visit does not ask either.
    e = openNewLevel();
    tap(e->getSizeButton());
    EXPECT_FALSE(e->getDialog()->isShowing);
    EXPECT_TRUE(e->getSlider()->isVisible());
}

TEST_F(LevelEditorTest, EveryStepOfTheSliderEmptiesTheBoard) {
    // A new level takes its size from this global, so it is set before the editor opens. The
    // preference below keeps the size question from coming up in place of the slider.
    EditorBoardSize = 7;
    TarnoUtil::SetPrefBool("showed_change_board_size", true);
    LevelEditorLayer* e = openNewLevel();
    placeFlow(0, {0, 1, 2});
    tap(e->getSizeButton());
    SliderControl* slider = e->getSlider();
    ASSERT_EQ(slider->GetValue(), 7);

    const float step = slider->getTrackWidth() /
                       static_cast<float>(LevelEditorLayer::kMaxBoardSize - LevelEditorLayer::kMinBoardSize);
    // The track is centred on the slider's origin, so its left end is at minus half its width. The
    // smallest size is aimed at half a step in from there, and each larger size one step further
    // right.
    auto pointFor = [&](int value) {
        const float x = static_cast<float>(value - LevelEditorLayer::kMinBoardSize) * step -
                        slider->getTrackWidth() / 2 + step / 2;
        return slider->convertToWorldSpace(Vec2(x, 0));
    };
    // One drag of the knob from 7 to 9: the board is laid out empty at 8, then again at 9.
    harness->touchDown(pointFor(7));
    harness->touchMove(pointFor(8));
    // The finger is still down here: size 8 takes effect during the drag and does not wait for the
    // release.
    EXPECT_EQ(e->getGame()->rows, 8);
    EXPECT_TRUE(e->getGame()->paths.empty());
    EXPECT_EQ(e->getBoard()->squareDraws.size(), 64u);
    EXPECT_EQ(EditorBoardSize, 8);
    harness->touchMove(pointFor(9));
    harness->touchUp(pointFor(9));
    EXPECT_EQ(e->getGame()->rows, 9);
    EXPECT_TRUE(e->getGame()->paths.empty());
    EXPECT_EQ(EditorBoardSize, 9);
    // Placing the flow had left undo steps. A resize drops them too, since they belong to a board
    // of another size.
    EXPECT_FALSE(e->getGame()->CanUndo());
    EXPECT_FALSE(e->getUndoButton()->isEnabled());
    EXPECT_TRUE(e->getSlider()->isVisible()) << "the slider stays open until the backdrop is tapped";
    EXPECT_EQ(e->getBoard()->squareDraws.size(), 81u);
}

TEST_F(LevelEditorTest, AFlowDroppedOffTheBoardIsDeletedWithoutAnUndoStep) {
    LevelEditorLayer* e = openNewLevel();
    placeFlow(0, {0, 1, 2});
    placeFlow(1, {10, 11, 12});
    // The second flow's last drag ends off the board.
    harness->drag({squareAt(12), squareAt(13), Vec2(Width / 2, 10)});
    ASSERT_TRUE(e->getDeleteButton()->isVisible());
    EXPECT_TRUE(e->getCatchAll()->isVisible());
    const engine::Rect box = e->getDeleteButton()->boundingBox();
    EXPECT_GE(box.getMinY(), -0.01f) << "pushed inwards to stay on screen";

    tap(e->getDeleteButton());
    EXPECT_FALSE(e->getDeleteButton()->isVisible());
    EXPECT_FALSE(e->getCatchAll()->isVisible());
    // Only the flow that was dropped goes, and its colour becomes available in the palette again.
    ASSERT_EQ(e->getGame()->paths.size(), 1u);
    EXPECT_EQ(e->getGroups()[1]->remaining, 1);

    // The deletion adds no step of its own, so the newest one is still the drag to 13. Undoing it
    // brings the flow back as 10, 11, 12, without the 13.
    tap(e->getUndoButton());
    ASSERT_EQ(e->getGame()->paths.size(), 2u) << "the undo goes to before the last drag, flow included";
    EXPECT_EQ(e->getGame()->paths[1]->squares, (std::vector<int>{10, 11, 12}));
}

TEST_F(LevelEditorTest, UndoStepsBackAndResetClearsTheBoardForGood) {
    LevelEditorLayer* e = openNewLevel();
    placeFlow(0, {0, 1, 2});
    // Placing a flow takes two steps, the drop of the colour and the drag. One undo takes back
    // only the drag.
    tap(e->getUndoButton());
    ASSERT_EQ(e->getGame()->paths.size(), 1u);
    EXPECT_EQ(e->getGame()->paths[0]->squares, (std::vector<int>{0})) << "back to the end alone";

    drawFlow({0, 1, 2});
    EXPECT_TRUE(e->getResetButton()->isEnabled());
    tap(e->getResetButton());
    EXPECT_TRUE(e->getGame()->paths.empty());
    EXPECT_EQ(e->getGroups()[0]->remaining, 1);
    // With the board empty there is nothing to reset, and since the history is cleared as well,
    // undo cannot bring the flow back.
    EXPECT_FALSE(e->getResetButton()->isEnabled());
    EXPECT_FALSE(e->getUndoButton()->isEnabled());
}

TEST_F(LevelEditorTest, TheBackKeyOpensAndClosesThePauseButNeverADialog) {
    LevelEditorLayer* e = openNewLevel();
    harness->pressBack();
    EXPECT_TRUE(e->getPauseLayer()->isShowing);
    harness->advance(0.3);
    harness->pressBack();
    // The flag changes as soon as back is pressed, but the panel leaves its parent only after its
    // closing animation. That is why time passes before the parent is checked.
    EXPECT_FALSE(e->getPauseLayer()->isShowing);
    harness->advance(0.3);
    EXPECT_EQ(e->getPauseLayer()->getPanel()->getParent(), nullptr) << "the panel removes itself";

    // The second drop lands on an occupied square, which is a quick way to bring up a dialog.
    dropColour(0, 0);
    dropColour(1, 0);
    ASSERT_TRUE(e->getDialog()->isShowing);
    harness->pressBack();
    EXPECT_FALSE(e->getPauseLayer()->isShowing);
    EXPECT_TRUE(e->getDialog()->isShowing);
    EXPECT_EQ(editor(), e);

    // The size slider lies above the panel: back closes it first.
    answerDialog(e->getDialog(), 0);
    TarnoUtil::SetPrefBool("showed_change_board_size", true);
    tap(e->getSizeButton());
    ASSERT_TRUE(e->getSlider()->isVisible());
    harness->pressBack();
    EXPECT_FALSE(e->getSlider()->isVisible());
    EXPECT_FALSE(e->getCatchAll()->isVisible());
    // One press closes one thing: the press that hid the slider must not open the pause as well.
    EXPECT_FALSE(e->getPauseLayer()->isShowing);
}

TEST_F(LevelEditorTest, TheTutorialOpensOnTheFirstVisitOnlyAndAgainFromHelp) {
    // The fixture marks the tutorial as seen, so this has to be undone before the editor opens.
    TarnoUtil::SetPrefBool("showed_tutorial_level_editor", false);
    LevelEditorLayer* e = openNewLevel();
    harness->advance(1.5);
    EXPECT_TRUE(e->getTutorial()->IsOpen());
    e->getTutorial()->Hide();
    harness->advance(1.0);
    EXPECT_FALSE(e->getTutorial()->IsOpen());

    // The preference is not touched between the visits, so it is the first showing that must have
    // stored it.
    e = openNewLevel();
    harness->advance(1.5);
    EXPECT_FALSE(e->getTutorial()->IsOpen()) << "shown once a player";

    harness->pressBack();
    harness->advance(0.3);
    ASSERT_TRUE(e->getPauseLayer()->isShowing);
    tap(e->getPauseLayer()->getHelpButton());
    harness->advance(1.5);
    EXPECT_FALSE(e->getPauseLayer()->isShowing);
    EXPECT_TRUE(e->getTutorial()->IsOpen());
}

TEST_F(LevelEditorTest, MainMenuGoesBackToTheFirstScreenAndDiscardsTheLevel) {
    LevelEditorLayer* e = openNewLevel();
    placeFlow(0, {0, 1, 2});
    tap(e->getMenuSprite());
    harness->advance(0.3);
    EXPECT_NE(e->getPauseLayer()->getHelpButton(), nullptr) << "the editor offers its tutorial";
    tap(e->getPauseLayer()->getMainMenuButton());
    settle();
    // The fixture starts the history with the list, so the list is the first screen here. The
    // history has to shrink back to that one entry, or going back later would lead into the
    // abandoned level.
    EXPECT_NE(list(), nullptr);
    EXPECT_EQ(Scenes.size(), 1u);
    EXPECT_EQ(storedLevels(), "");
}

TEST_F(LevelEditorTest, TheLevelSurvivesARotationAndTheOverlaysClose) {
    LevelEditorLayer* e = openNewLevel();
    placeFlow(0, {0, 1, 2});
    // The pointer is kept to show that the rotation lays out the screen around the same game
    // object and does not build a copy.
    MyGame* game = e->getGame();
    tap(e->getMenuSprite());
    rotate(1280, 720);
    EXPECT_EQ(e->getGame(), game);
    ASSERT_EQ(game->paths.size(), 1u);
    EXPECT_EQ(e->getBoard()->game, game);
    EXPECT_FALSE(e->getPauseLayer()->isShowing);
    EXPECT_FALSE(IsPortrait);
    ASSERT_NE(e->getSizeLabel(), nullptr);
    EXPECT_EQ(e->getGroups()[0]->remaining, 0) << "the palette is laid out from the model again";
    // The undo steps belong to the game and so outlast the new layout. The helpers read cell and
    // square positions anew on each call, so the next flow is aimed at the landscape places.
    EXPECT_TRUE(e->getUndoButton()->isEnabled());
    // And editing goes on in the new layout.
    placeFlow(1, {10, 11, 12});
    EXPECT_EQ(game->paths.size(), 2u);
}

} // namespace
