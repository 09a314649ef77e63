/*
 * Lays out the credits from the bottom up: the logo is placed first, and its real height decides
 * where the scrolling text may begin. The text is then wrapped to the width that is left and
 * measured, and the scroll view is sized from that measure. The button and the back key both leave
 * the screen.
 */
#include "menus/CreditsLayer.h"

#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "menus/MenuLayout.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MyScrollView.h"
#include "widgets/WidgetUtil.h"

#include <algorithm>

using engine::Ptr;
using engine::Vec2;

Ptr<engine::Scene> CreditsLayer::scene() {
    return sceneOf<CreditsLayer>(SceneNo::Credits);
}

Ptr<CreditsLayer> CreditsLayer::create() {
    return created<CreditsLayer>();
}

void CreditsLayer::build() {
    float s = MyScale;
    addChild(BackgroundLayer::create(), 0);
    MenuLayout::AddTitle(this, "CREDITS", 280 * s, Vec2(550 * s, Height - 260 * s));

    Ptr<engine::Sprite> logo = TarnoUtil::GetScaledSprite("tq_logo.png", s, false);
    logo->setPosition(Width / 2, 150 * s);
    addChild(logo, 0);

    float margin = (IsPortrait ? 100 : 250) * s;
    float top = 450 * s;
    // The text scrolls above the logo: on a wide screen the logo stands taller than the space kept.
    float logoTop = logo->getPositionY() + logo->getContentSize().height * logo->getScaleY() / 2;
    // With s = 1, a logo drawn 120 high around y = 150 ends at 210, so the text starts at 230; one
    // drawn 40 high ends at 170, and the minimum of 200 holds.
    float bottom = std::max(200 * s, logoTop + 20 * s);
    engine::Size area(Width - 2 * margin, Height - top - bottom);
    // Only the width is fixed here; the height is read back below, once the text has been wrapped.
    Ptr<engine::TtfLabel> text = engine::TtfLabel::create(
        TarnoUtil::ReadFile("credits.txt"), MyFonts[0], 70 * s, engine::Size(area.width, 0),
        engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    text->setAnchorPoint(Vec2(0, 0));
    text->setPosition(0, 0);
    float textHeight = text->getContentSize().height;

    scrollView = MyScrollView::create();
    scrollView->setAnchorPoint(Vec2(0, 0));
    scrollView->setPosition(margin, bottom);
    scrollView->setViewSize(area);
    scrollView->setContentSize(engine::Size(area.width, textHeight));
    scrollView->setDirection(engine::ScrollDirection::Vertical);
    scrollView->addChild(text);
    // Shows the first line at the start: an area of 1270 with a text of 3000 gives an offset of
    // -1730, and scrolling to the end brings it to 0.
    scrollView->setContentOffset(Vec2(0, area.height - textHeight));
    addChild(scrollView, 0);

    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &CreditsLayer::menuCallback, false);
    backButton = back;
    addChild(back, 100);
    setKeypadEnabled(true);
}

void CreditsLayer::keyBackClicked() {
    goBack();
}

void CreditsLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    }
}
