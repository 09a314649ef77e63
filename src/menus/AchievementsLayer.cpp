/*
 * Builds a screen with a title, a vertical list of achievement tiles and a back button. build
 * sizes the list from AchievementList, places the tiles from the top down in coordinates that grow
 * upwards, and then moves the scroll view to the first one. The button and the back key both leave
 * the screen, by separate routes.
 */
#include "menus/AchievementsLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "game/AchievementTile.h"
#include "menus/MenuLayout.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MyScrollView.h"
#include "widgets/WidgetUtil.h"

using engine::Ptr;
using engine::Vec2;

Ptr<engine::Scene> AchievementsLayer::scene() {
    return sceneOf<AchievementsLayer>(SceneNo::Achievements);
}

Ptr<AchievementsLayer> AchievementsLayer::create() {
    return created<AchievementsLayer>();
}

// The achievement is dereferenced, so it must not be null. The last argument has no effect.
Ptr<engine::Node> AchievementsLayer::AddAchievement(const MyAchievement* achievement, engine::Node* parent,
                                                    Vec2 position, float width, float height, bool) {
    return AchievementTile::Add(*achievement, parent, position, width, height);
}

void AchievementsLayer::build() {
    float S = MyScale;
    addChild(BackgroundLayer::create(), 0);
    // Tiles are 290 high but only 255 apart, so neighbours overlap by 35. With S = 1, ten tiles
    // make a list of 2550, with centres at 2405, 2150 and so on.
    float step = 290 * S - 35 * S;
    float listHeight = AchievementList.size() * step;

    MenuLayout::AddTitle(this, "ACHIEVEMENTS", 240 * S, Vec2(Width / 2 - 50 * S, Height - 240 * S));

    engine::Size view(Width, Height - 380 * S);
    scrollView = MyScrollView::create();
    scrollView->setViewSize(view);
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    for (std::size_t i = 0; i < AchievementList.size(); ++i) {
        AddAchievement(AchievementList[i].get(), scrollView.get(),
                       Vec2(Width / 2, listHeight - i * step - 145 * S), 1300 * S, 290 * S);
    }
    scrollView->setContentSize(engine::Size(Width, listHeight));
    // Lines up the top of the list with the top of the view: a view of 1540 over a list of 2550
    // gives -1010.
    scrollView->setContentOffset(Vec2(0, view.height - listHeight));
    addChild(scrollView, 0);

    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &AchievementsLayer::menuCallback, false);
    backButton = back;
    addChild(back, 100);
    setKeypadEnabled(true);
}

void AchievementsLayer::keyBackClicked() {
    goBack();
}

void AchievementsLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    }
}
