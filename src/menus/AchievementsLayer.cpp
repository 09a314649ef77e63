#include "menus/AchievementsLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "engine/BitmapFontLabel.h"
#include "engine/NineSliceSprite.h"
#include "engine/Scene.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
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

Ptr<engine::Node> AchievementsLayer::AddAchievement(const MyAchievement* achievement, engine::Node* parent,
                                                    Vec2 position, float width, float height, bool) {
    float S = MyScale;
    float a = S <= 0.5f ? 0.5f : 1.0f;
    Ptr<engine::NineSliceSprite> tile = TarnoUtil::GetScaled9Sprite("button_rectangle.png", S, false, false);
    tile->setPosition(position);
    tile->setPreferredSize(engine::Size(a * width / S, a * height / S));
    bool achieved = achievement->achieved;
    if (!achieved) {
        tile->setOpacity(kFadedTile);
    }
    parent->addChild(tile, 0);

    Ptr<engine::Node> holder = engine::Node::create();
    holder->setScale(1 / tile->getScale());
    holder->setAnchorPoint(Vec2(0, 0));
    holder->setPosition(0, tile->getContentSize().height / 2);
    tile->addChild(holder);

    struct Line {
        const std::string& text;
        const char* font;
        Vec2 at;
    };
    for (const Line& line :
         {Line{achievement->title, "fonts/amaranth_bold_shadow.fnt", Vec2(110 * S, 33 * S)},
          Line{achievement->description, "fonts/amaranth_regular_shadow.fnt", Vec2(120 * S, -33 * S)}}) {
        Ptr<engine::BitmapFontLabel> label =
            engine::BitmapFontLabel::create(line.text, line.font, 0, engine::TextHAlignment::Left);
        label->setPosition(line.at);
        label->setScale(0.6f * S);
        label->setAnchorPoint(Vec2(0, 0.5f));
        if (&line.text == &achievement->title) {
            label->setColor(engine::Color3B(255, 255, 100));
        }
        if (!achieved) {
            label->setOpacity(kFadedText);
        }
        holder->addChild(label);
    }
    return tile;
}

void AchievementsLayer::build() {
    float S = MyScale;
    addChild(BackgroundLayer::create(), 0);
    float step = 290 * S - 35 * S;
    float listHeight = AchievementList.size() * step;

    Ptr<engine::TtfLabel> title = engine::TtfLabel::create("ACHIEVEMENTS", MyFonts[1], 240 * S);
    title->setPosition(Width / 2 - 50 * S, Height - 240 * S);
    title->setBlendFunc(engine::BlendFunc::lighten());
    MenuLayout::FitTitle(title.get());
    addChild(title, 0);

    engine::Size view(Width, Height - 380 * S);
    scrollView = MyScrollView::create();
    scrollView->setViewSize(view);
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    for (std::size_t i = 0; i < AchievementList.size(); ++i) {
        AddAchievement(AchievementList[i].get(), scrollView.get(),
                       Vec2(Width / 2, listHeight - i * step - 145 * S), 1300 * S, 290 * S);
    }
    scrollView->setContentSize(engine::Size(Width, listHeight));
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
