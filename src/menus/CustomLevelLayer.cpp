/*
 * Shows the player's own levels as pages to swipe through, with one more page at the end for
 * creating a level. build makes the pages empty, and FillLayers gives content only to those near
 * the current page, emptying the rest as the player moves. levelStrings, the pages and pageGames
 * run in parallel by index from 0, while page numbers, level numbers and play button tags count
 * from 1. Taps, page changes and dialog answers all arrive in menuCallback, which tells them apart
 * by sender.
 */
#include "menus/CustomLevelLayer.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "editor/EditorGlobals.h"
#include "editor/LevelEditorLayer.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Log.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/SceneNo.h"
#include "frame/TarnoUtil.h"
#include "game/GameLayer.h"
#include "model/MyGame.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"
#include "widgets/WidgetGlobals.h"
#include "widgets/WidgetUtil.h"

#include <algorithm>
#include <cstdlib>

using engine::Ptr;
using engine::Vec2;

Ptr<engine::Scene> CustomLevelLayer::scene() {
    return sceneOf<CustomLevelLayer>(SceneNo::CustomLevels);
}

CustomLevelLayer::CustomLevelLayer() {
    setKeypadEnabled(true);
}

CustomLevelLayer::~CustomLevelLayer() = default;

// Pages count from 1, so 0 tells build that there is no page to return to.
void CustomLevelLayer::stopBeforeRebuild() {
    pageBeforeRebuild = scrollLayer ? scrollLayer->getCurrentPage() : 0;
}

void CustomLevelLayer::build() {
    const float s = MyScale;
    AddPushInContainers();

    pageSize = Width * (IsPortrait ? 0.7f : 0.5f);
    boardSide = std::min(pageSize - 10 * s, Height - 480 * s);
    // This rectangle is measured from the top of the window, while node positions grow upwards;
    // that is why the code below subtracts its values from Height. With Height 1920, s = 1 and a
    // side of 746 it spans 587 to 1333, which puts the caption at 1383 and the buttons at 517.
    boardRect = engine::Rect((pageSize - boardSide) / 2, (Height - boardSide) / 2, boardSide, boardSide);
    GetLevelStrings();

    std::vector<Ptr<engine::Layer>> pages;
    // The bound is inclusive to make room for the page that creates a level: three levels give
    // four pages.
    for (int i = 0; i <= LevelCount(); ++i)
        pages.push_back(engine::Layer::create());
    pageGames.clear();
    pageGames.resize(pages.size());
    scrollLayer = PageScrollLayer::create(pages, static_cast<int>(Width - pageSize - 80 * s),
                                          static_cast<int>((Width - pageSize) / 2), false, this,
                                          &CustomLevelLayer::menuCallback);
    contentLayer->addChild(scrollLayer);

    const float gap = 8 * s;
    const float y = Height - (boardRect.getMaxY() + 70 * s);
    // Centre of the left button, chosen so that the pair and its gap sit evenly about the middle
    // of the window.
    const float x = Width / 2 - (2 * ButtonWidth + gap) / 2 + ButtonWidth / 2;
    auto button = [this, y](const std::string& text, float atX) {
        Ptr<MyButton> b = MyButton::create(this, &CustomLevelLayer::menuCallback, "button_rectangle_blue.png",
                                           engine::Color3B::white(), "", text, MyFonts[0], 70, ButtonWidth,
                                           ButtonHeight, -1, false);
        b->setPosition(atX, y);
        contentLayer->addChild(b, 1);
        return b;
    };
    editButton = button("EDIT", x);
    deleteButton = button("DELETE", x + ButtonWidth + gap);

    // -1 means there is no level to return to. Other numbers are brought into range: with four
    // pages, 9 goes to page 4.
    if (EditorLevelNo != -1)
        scrollLayer->moveToPage(std::clamp(EditorLevelNo, 1, scrollLayer->getPageCount()), 0.3f);

    dialog = DialogLayer::create(this, &CustomLevelLayer::menuCallback);
    // Above "EDIT" and "DELETE", which would otherwise sit on top of the confirmation.
    contentLayer->addChild(dialog, 2);
    FillLayers();
    SetButtons();

    backButton = WidgetUtil::CreateBtnPrevScreen(this, &CustomLevelLayer::menuCallback, false);
    topLayer->addChild(backButton, 100);

    // After a rotation the player stays on the level they were looking at.
    if (pageBeforeRebuild > 0) {
        // The saved page may lie beyond the pages there are now, hence the limit. The pages were
        // filled for another position above, so filling and button state are worked out again
        // after the move.
        scrollLayer->moveToPage(std::min(pageBeforeRebuild, scrollLayer->getPageCount()), 0);
        pageBeforeRebuild = 0;
        FillLayers();
        SetButtons();
    }
}

void CustomLevelLayer::GetLevelStrings() {
    levelStrings = TarnoUtil::split(MyLevel::ReadCustomLevels(), "\n");
    engine::log("custom levels: %d", LevelCount());
    for (const std::string& level : levelStrings)
        engine::log("custom level: %s", level.c_str());
}

// Takes an index from 0 and tries the text on a throwaway game, so the pages and their games are
// untouched.
bool CustomLevelLayer::IsLevelValid(int index) const {
    if (index < 0 || index >= LevelCount())
        return false;
    MyGame probe(false);
    return probe.LoadGame(levelStrings[static_cast<std::size_t>(index)]);
}

engine::Node* CustomLevelLayer::Page(int index) const {
    return scrollLayer->getLayerNo(index);
}

void CustomLevelLayer::FillLayers() {
    const int current = scrollLayer->getCurrentPage();
    for (int i = 0; i < scrollLayer->getPageCount(); ++i) {
        engine::Node* page = Page(i);
        if (!page)
            continue;
        // The current page counts from 1 and i from 0: on page 3, index 2 is at distance 0 and
        // index 4 at distance 2.
        const int distance = std::abs(current - 1 - i);
        // Having children is the only mark of a filled page. It works because both fill routines
        // add at least one node, even for a level that does not load.
        const bool filled = !page->getChildren().empty();
        if (filled && distance > kFilledDistance)
            EmptyPage(i);
        else if (!filled && distance <= kFilledDistance)
            i < LevelCount() ? FillLevelPage(page, i) : FillCreatePage(page);
    }
}

void CustomLevelLayer::FillLevelPage(engine::Node* page, int index) {
    const float s = MyScale;
    auto game = std::make_unique<MyGame>(false);
    if (game->LoadGame(levelStrings[static_cast<std::size_t>(index)])) {
        Ptr<MyBoard> board = MyBoard::create(nullptr, MyBoard::Callback{}, false, false);
        board->InitGame(game.get(), boardRect, true);
        board->setPosition(boardRect.getMidX(), Height - boardRect.getMidY());
        page->addChild(board, 0);
        Ptr<MySprite> play =
            MySprite::create(this, &CustomLevelLayer::menuCallback, "button_play_custom.png", MyScaleFull);
        // The tag carries the level number to menuCallback. It starts at 1, so that callback can
        // ignore sprites with a lower tag.
        play->setTag(index + 1);
        play->setPosition(pageSize / 2, Height / 2);
        page->addChild(play, 1);
    } else {
        // A line the store damaged cannot be played; it can still be edited over or deleted.
        engine::log("custom level %d is not valid: %s", index + 1, game->lastError().c_str());
        Ptr<engine::TtfLabel> notice = engine::TtfLabel::create("NOT VALID", MyFonts[0], 110 * s);
        notice->setPosition(pageSize / 2, Height / 2);
        page->addChild(notice, 0);
    }
    // The board was given a plain pointer to this game, so the page's slot must own it for as long
    // as the board exists. Moving the unique_ptr leaves the game at the same address.
    pageGames[static_cast<std::size_t>(index)] = std::move(game);

    Ptr<engine::BitmapFontLabel> caption = engine::BitmapFontLabel::create(
        "LEVEL " + TarnoUtil::IntToString(index + 1), "fonts/amaranth_regular_shadow.fnt");
    caption->setScale(0.8f * s);
    caption->setPosition(pageSize / 2, Height - (boardRect.getMinY() - 50 * s));
    page->addChild(caption, 0);
}

void CustomLevelLayer::FillCreatePage(engine::Node* page) {
    createButton = MySprite::create(this, &CustomLevelLayer::menuCallback, "button_round_big_green.png",
                                    boardSide / 600);
    createButton->setPosition(pageSize / 2, Height / 2);
    page->addChild(createButton);
    Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create(
        "CREATE\nNEW", "fonts/amaranth_bold_shadow.fnt", 0, engine::TextHAlignment::Center);
    label->setScale(0.7f);
    label->setRotation(-15);
    // The label is a child of the button, so it is placed by the button's own unscaled size, not
    // by window coordinates.
    const engine::Size size = createButton->getContentSize();
    label->setPosition(size.width / 2, size.height / 2 - 10);
    createButton->addChild(label);
}

// Undoes FillLayers for one page. The nodes go first and the game after them, so a board is not
// left on the page with its game already destroyed.
void CustomLevelLayer::EmptyPage(int index) {
    if (engine::Node* page = Page(index))
        page->removeAllChildren(true);
    // Forgets the button along with its page, so menuCallback cannot match one that is no longer
    // shown.
    if (index == LevelCount())
        createButton = nullptr;
    if (static_cast<std::size_t>(index) < pageGames.size())
        pageGames[static_cast<std::size_t>(index)].reset();
}

void CustomLevelLayer::SetButtons() {
    // The last page holds no level, so there is nothing to edit or delete on it.
    const bool onLevel = scrollLayer->getCurrentPage() != scrollLayer->getPageCount();
    editButton->setVisible(onLevel);
    deleteButton->setVisible(onLevel);
}

// Only asks; the deletion itself follows in menuCallback once the dialog reports its first choice.
void CustomLevelLayer::DeleteLevel() {
    dialog->Show(DialogDeleteLevel, "msg_delete_level", "msg_delete_level_text", "msg_yes|msg_no", false,
                 false);
}

// Deleting level 3 of 5 empties indices 2 to 5, since each of those pages would now show the wrong
// content. The last of the six pages is then removed, and FillLayers builds the near ones again
// from the new strings: index 2 shows the former level 4, and index 4 becomes the page for
// creating. The strings must be read again first, because EmptyPage and FillLayers both rely on
// LevelCount.
void CustomLevelLayer::DeleteCurrentLevel() {
    const int current = scrollLayer->getCurrentPage();
    MyLevel::DeleteLevel(current);
    GetLevelStrings();
    for (int i = current - 1; i < scrollLayer->getPageCount(); ++i)
        EmptyPage(i);
    scrollLayer->deleteLayer(scrollLayer->getPageCount() - 1);
    pageGames.resize(static_cast<std::size_t>(scrollLayer->getPageCount()));
    FillLayers();
    SetButtons();
}

void CustomLevelLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    } else if (sender == scrollLayer.get()) {
        FillLayers();
        SetButtons();
    } else if (sender == editButton.get()) {
        TarnoUtil::NextScene(LevelEditorLayer::scene(scrollLayer->getCurrentPage()),
                             TransitionType::FadeQuick);
    } else if (sender == deleteButton.get()) {
        DeleteLevel();
    } else if (sender == createButton.get() && createButton) {
        // createButton is null while its page is empty, so the condition also tests the pointer;
        // otherwise a null sender would match it.
        TarnoUtil::NextScene(LevelEditorLayer::sceneNew(), TransitionType::FadeQuick);
    } else if (sender == dialog.get()) {
        if (DialogCurrent == DialogDeleteLevel && dialog->clickedNo == 0)
            DeleteCurrentLevel();
    } else if (auto* play = dynamic_cast<MySprite*>(sender); play && play->getTag() >= 1) {
        // The group is looked up without inserting; when there is no "Custom" entry, the game
        // scene is given a null group.
        auto custom = GroupLookup.find("Custom");
        MyLevelGroup* group = custom != GroupLookup.end() ? custom->second : nullptr;
        TarnoUtil::NextScene(GameLayer::sceneNormal(group, play->getTag()), TransitionType::FadeQuick);
    }
}

// While the dialog is showing, the back key does not leave the screen.
void CustomLevelLayer::keyBackClicked() {
    if (!dialog->isShowing)
        goBack();
}
