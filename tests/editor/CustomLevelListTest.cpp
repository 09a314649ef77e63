/*
 * Runs the custom level list as a real scene, with taps, page changes, dialogs, rotation and the
 * back key. The list shows one page per stored line plus a last page for creating a level. The
 * tests write level text to the store, open the list through the fixture, act on it and then
 * compare the pages with the store. Scene changes and dialogs take time, so settle() or a frame
 * has to run before the result is examined. Some tests continue into the editor, the pack
 * selection or the game.
 */
#include "EditorFixture.h"

#include "engine/BitmapFontLabel.h"
#include "engine/TtfLabel.h"
#include "frame/SceneNo.h"
#include "menus/MenuScreens.h"
#include "menus/SelectGroupLayer.h"

namespace {

class CustomLevelListTest : public EditorFixture {
protected:
    // Five different 5 x 5 levels; level n has its first flow in colour n.
    static std::string level(int n) {
        // Only the colour of the first row depends on n, and pictured() reads that colour to tell
        // which level a page shows.
        return "5;" + std::to_string(n) +
               "`0,1,2,3,4;6`5,6,7,8,9;7`10,11,12,13,14;8`15,16,17,18,19;9`20,21,22,23,24";
    }
    static std::string levels(std::initializer_list<int> numbers) {
        std::string text;
        for (int n : numbers)
            text += level(n) + "\n";
        return text;
    }

    // Takes an index from zero, as do the helpers below it, whereas goToPage() and
    // getCurrentPage() count pages from one.
    engine::Node* page(int index) const { return list()->getScrollLayer()->getLayerNo(index); }
    bool filled(int index) const { return !page(index)->getChildren().empty(); }
    // Gives an empty string for a page without a bitmap font label, so a missing caption fails a
    // comparison and does not crash.
    std::string caption(int index) const {
        auto* label = testsupport::NodeFinder::firstOf<engine::BitmapFontLabel>(page(index));
        return label ? label->getString() : "";
    }
    // Which of the levels above a page's picture shows: the colour of its first flow, or -1.
    int pictured(int index) const {
        auto* board = testsupport::NodeFinder::firstOf<MyBoard>(page(index));
        return board && board->game && !board->game->paths.empty() ? board->game->paths[0]->color : -1;
    }
    // The play button is recognised by its tag, which is the level number, so finding it also
    // proves that the page carries the right number.
    MySprite* playButton(int index) const {
        for (engine::Node* n : testsupport::NodeFinder::allOf<MySprite>(page(index))) {
            if (n->getTag() == index + 1)
                return static_cast<MySprite*>(n);
        }
        return nullptr;
    }
    // Moves without animation, then calls the list's callback by hand so that it reacts to the new
    // page, and runs one frame before anything is checked.
    void goToPage(int page) {
        list()->getScrollLayer()->moveToPage(page, 0);
        list()->menuCallback(list()->getScrollLayer());
        harness->frame();
    }
};

TEST_F(CustomLevelListTest, WithoutLevelsOnlyTheCreationPageShowsAndOpensANewLevel) {
    // A leftover number from an earlier edit; opening the editor for a new level has to replace it
    // with -1.
    EditorLevelNo = 3;
    CustomLevelLayer* l = openList();
    EXPECT_EQ(l->getScrollLayer()->getPageCount(), 1);
    EXPECT_FALSE(l->getEditButton()->isVisible());
    EXPECT_FALSE(l->getDeleteButton()->isVisible());
    ASSERT_NE(l->getCreateButton(), nullptr);
    const std::vector<std::string> texts = testsupport::NodeFinder::visibleTexts(page(0));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "CREATE\nNEW"), texts.end());

    tap(l->getCreateButton());
    settle();
    ASSERT_NE(editor(), nullptr);
    EXPECT_EQ(EditorLevelNo, -1);
    EXPECT_EQ(running()->getTag(), static_cast<int>(SceneNo::LevelEditor));
    EXPECT_EQ(Scenes.size(), 2u);
}

TEST_F(CustomLevelListTest, OnlyPagesNearTheCurrentOneHoldPictures) {
    std::string text;
    // The remainder keeps the colour to one digit; levels 10, 11 and 12 use the colours 0, 1 and
    // 2.
    for (int n = 1; n <= 12; ++n)
        text += level(n % 10) + "\n";
    storeLevels(text);
    CustomLevelLayer* l = openList();
    ASSERT_EQ(l->getScrollLayer()->getPageCount(), 13);
    // Pages are filled up to four away from the current one: on page 1 these are the indices 0 to
    // 4.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(filled(i), i < 5) << "page " << i + 1;
    EXPECT_EQ(caption(0), "LEVEL 1");

    goToPage(9);
    // Page 9 has index 8, so the filled range is 8 - 4 = 4 up to 8 + 4 = 12. The first four pages
    // must have been emptied again.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(filled(i), i >= 4) << "page " << i + 1;
    EXPECT_EQ(caption(11), "LEVEL 12");
    EXPECT_TRUE(l->getEditButton()->isVisible());
    goToPage(13);
    EXPECT_FALSE(l->getEditButton()->isVisible()) << "the creation page has nothing to edit";
}

TEST_F(CustomLevelListTest, DeletingKeepsThePageAndTheOthersMoveUp) {
    storeLevels(levels({1, 2, 3, 4, 5}));
    // The record text is arbitrary, since the test only checks that it stays under its key.
    MyProgress["!3"] = "record of 3";
    MyProgress["!4"] = "record of 4";
    CustomLevelLayer* l = openList();
    goToPage(3);

    tap(l->getDeleteButton());
    ASSERT_TRUE(l->getDialog()->isShowing);
    EXPECT_EQ(DialogCurrent, DialogDeleteLevel);
    EXPECT_GT(l->getDialog()->getLocalZOrder(), l->getDeleteButton()->getLocalZOrder())
        << "drawn above the buttons";
    answerDialog(l->getDialog(), 1);
    EXPECT_EQ(storedLevels(), levels({1, 2, 3, 4, 5})) << "\"no\" keeps the level";

    tap(l->getDeleteButton());
    // Answer 0 confirms and 1 declines, so the first round must leave the store alone and this one
    // deletes.
    answerDialog(l->getDialog(), 0);
    EXPECT_EQ(storedLevels(), levels({1, 2, 4, 5}));
    // Four levels and the creation page remain.
    EXPECT_EQ(l->getScrollLayer()->getPageCount(), 5);
    EXPECT_EQ(l->getScrollLayer()->getCurrentPage(), 3);
    EXPECT_EQ(caption(2), "LEVEL 3");
    // The caption follows the position while the picture follows the content: page 3 now shows the
    // level drawn with colour 4.
    EXPECT_EQ(pictured(2), 4) << "the page shows the level that followed";
    EXPECT_EQ(caption(3), "LEVEL 4");
    EXPECT_EQ(pictured(3), 5);
    ASSERT_NE(playButton(2), nullptr);
    // Records stay under their numbers: the one of 3 now belongs to the former level 4.
    EXPECT_EQ(MyProgress["!3"], "record of 3");
    EXPECT_EQ(MyProgress["!4"], "record of 4");

    // Deleting the last level leaves the list on the creation page.
    goToPage(4);
    // Page 4 holds the level with colour 5. Once it is gone, three levels are left and page 4 is
    // the creation page, so the same page number now offers creating in place of deleting.
    tap(l->getDeleteButton());
    answerDialog(l->getDialog(), 0);
    EXPECT_EQ(storedLevels(), levels({1, 2, 4}));
    EXPECT_EQ(l->getScrollLayer()->getCurrentPage(), 4);
    EXPECT_FALSE(l->getDeleteButton()->isVisible());
    EXPECT_NE(l->getCreateButton(), nullptr);
}

TEST_F(CustomLevelListTest, ADamagedLineShowsAsNotValidAndTheListGoesOn) {
    // Square 99 does not exist on a 5 x 5 board, whose squares run from 0 to 24, and the third
    // line is empty. Four lines and the creation page make five pages.
    storeLevels(level(1) + "\n" + "5;3`0,1,99\n" + "\n" + level(2) + "\n");
    CustomLevelLayer* l = openList();
    ASSERT_EQ(l->getScrollLayer()->getPageCount(), 5) << "every line keeps its number, empty ones too";
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(l->IsLevelValid(i));
        EXPECT_EQ(testsupport::NodeFinder::firstOf<MyBoard>(page(i)), nullptr);
        EXPECT_EQ(playButton(i), nullptr) << "nothing to play";
        const std::vector<std::string> texts = testsupport::NodeFinder::visibleTexts(page(i));
        EXPECT_NE(std::find(texts.begin(), texts.end(), "NOT VALID"), texts.end());
        EXPECT_EQ(caption(i), "LEVEL " + std::to_string(i + 1));
    }
    // The valid level behind the two bad lines is still drawn, on the page of its own line.
    EXPECT_EQ(pictured(3), 2);

    // Editing it starts from an empty board of the editor's size; saving replaces the damaged line.
    goToPage(2);
    tap(l->getEditButton());
    settle();
    LevelEditorLayer* e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(EditorLevelNo, 2);
    EXPECT_TRUE(e->getGame()->paths.empty());
    fillFiveRows();
    saveFromPause();
    const std::string saved = e->getGame()->GetLevelString();
    EXPECT_EQ(storedLevels(), level(1) + "\n" + saved + "\n\n" + level(2) + "\n");
}

TEST_F(CustomLevelListTest, ThePackSelectionsCustomTileSlidesTheListInAndBackOut) {
    storeLevels(levels({1, 2}));
    MenuScreens::Register();
    // The history is filled in by hand because the selection is started directly; the back key
    // needs these entries to find its way.
    Scenes = {MyScene{SceneNo::Landing, TransitionType::FadeQuick, 0},
              MyScene{SceneNo::SelectGroup, TransitionType::FadeQuick, static_cast<int>(GroupType::Top)}};
    harness->runScene(SelectGroupLayer::scene(GroupType::Top, false));
    settle();
    auto* selection = testsupport::NodeFinder::firstOf<SelectGroupLayer>(running());
    ASSERT_NE(selection, nullptr);
    tap(selection->faceOf("Custom"));
    settle();
    ASSERT_NE(list(), nullptr);
    EXPECT_EQ(Scenes.back().transition, TransitionType::PushIn);
    // Two levels and the creation page.
    EXPECT_EQ(list()->getScrollLayer()->getPageCount(), 3);
    harness->pressBack();
    settle();
    EXPECT_NE(testsupport::NodeFinder::firstOf<SelectGroupLayer>(running()), nullptr);
}

TEST_F(CustomLevelListTest, ARotationRebuildsTheListOnTheSamePage) {
    storeLevels(levels({1, 2, 3}));
    CustomLevelLayer* l = openList();
    goToPage(2);
    rotate(1280, 720);
    // The same layer object stays in place and rebuilds its contents, so pointers to the layer
    // remain valid after a rotation, but its pages have to be fetched again.
    EXPECT_EQ(list(), l);
    EXPECT_FALSE(IsPortrait);
    // In landscape a page is half as wide as the screen, here 640.
    EXPECT_NEAR(l->pageSize, 1280 * 0.5f, 0.01);
    EXPECT_EQ(l->getScrollLayer()->getCurrentPage(), 2);
    EXPECT_EQ(pictured(1), 2);
    EXPECT_TRUE(l->getEditButton()->isVisible());
}

TEST_F(CustomLevelListTest, TheBackKeyLeavesUnlessTheDialogIsOpen) {
    storeLevels(levels({1}));
    Scenes = {MyScene{SceneNo::Landing, TransitionType::FadeQuick, 0}};
    // An empty scene that carries just the tag is enough, as the test only asks where the back key
    // ends up.
    FrameHooks::RegisterScene(SceneNo::Landing, [](const MyScene&) {
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->setTag(static_cast<int>(SceneNo::Landing));
        return scene;
    });
    // Opened on top of the Landing entry, so that leaving the list has a scene to return to.
    TarnoUtil::NextScene(CustomLevelLayer::scene(), TransitionType::FadeQuick);
    settle();
    CustomLevelLayer* l = list();
    ASSERT_NE(l, nullptr);
    tap(l->getDeleteButton());
    harness->pressBack();
    settle();
    EXPECT_EQ(list(), l) << "the confirmation is answered first";
    // Declining closes the dialog and keeps the level; only then does the next press of the back
    // key leave the list.
    answerDialog(l->getDialog(), 1);
    harness->pressBack();
    settle();
    EXPECT_EQ(running()->getTag(), static_cast<int>(SceneNo::Landing));
}

// Needs the game screen: with a stand-in that shows no board it is skipped and says so.
TEST_F(CustomLevelListTest, ALevelSavedInTheEditorIsPlayedToTheWin) {
    LevelEditorLayer* e = openNewLevel();
    fillFiveRows();
    saveFromPause();
    // After saving, answer 0 leads from the editor's dialog back to the list.
    answerDialog(e->getDialog(), 0);
    settle();
    CustomLevelLayer* l = list();
    ASSERT_NE(l, nullptr);
    ASSERT_NE(playButton(0), nullptr);
    tap(playButton(0));
    settle();
    ASSERT_EQ(running()->getTag(), static_cast<int>(SceneNo::Game));
    MyBoard* board = testsupport::NodeFinder::firstOf<MyBoard>(running());
    if (!board || !board->game)
        GTEST_SKIP()
            << "the running game screen shows no board: it is a stand-in; run this with the real one";
    // One drag per row through the centres of its squares; five rows of five fill the board, which
    // matches the level made by fillFiveRows().
    for (int r = 0; r < 5; ++r) {
        std::vector<engine::Vec2> points;
        for (int s : row(r))
            points.push_back(board->squareDraws.at(static_cast<std::size_t>(s))->centre);
        harness->drag(points);
        harness->advance(0.1);
    }
    // Gives the game time to finish the win before the board and the record are checked.
    harness->advance(2);
    EXPECT_TRUE(board->game->AreAllPathsComplete());
    EXPECT_TRUE(board->game->AreAllSquaresFilled());
    EXPECT_EQ(MyProgress.count("!1"), 1u) << "the win is recorded under the custom level's id";
}

} // namespace
