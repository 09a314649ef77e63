/*
 * Lays out the levels of one pack as swipeable pages of numbered buttons and starts the game on
 * the one tapped. initGroup does the layout: it measures a button picture, fits the grid to the
 * screen and has buildPage fill one layer per page, sharing the measures through gridWidth,
 * gridHeight and gridRect. The back button, the scroll layer and the level buttons report to
 * menuCallback, which tells them apart by the sender. SelectLevelPageNo lives outside the layer
 * and carries the page over to the next time the screen is built.
 */
#include "menus/SelectLevelLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/LevelRecord.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "game/GameLayer.h"
#include "menus/MenuGlobals.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"
#include "widgets/PageScrollProgress.h"
#include "widgets/WidgetUtil.h"

#include <algorithm>
#include <cmath>

using engine::Ptr;
using engine::Vec2;

namespace {

const char* levelImage(int status) {
    switch (status) {
    case LevelRecord::Solved:
        return "level_passed.png";
    case LevelRecord::Perfect:
        return "level_perfect.png";
    default:
        return "level_normal.png";
    }
}

// Looks the level up with find, since operator[] would add a record for a level that was merely
// drawn. A level without a record counts as status 0.
int levelStatus(const MyLevelGroup& group, int levelNo) {
    auto found = MyProgress.find(group.GetLevelId(levelNo, true));
    return found == MyProgress.end() ? 0 : LevelRecord::StatusOf(found->second);
}

} // namespace

// The layer keeps the bare pointer and uses it again when a level is tapped, so the group must
// outlive the screen.
Ptr<engine::Scene> SelectLevelLayer::scene(MyLevelGroup* group) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->setTag(static_cast<int>(SceneNo::SelectLevel));
    Ptr<SelectLevelLayer> layer = engine::make<SelectLevelLayer>();
    layer->initGroup(group);
    scene->addChild(layer);
    return scene;
}

// Lays the screen out from the stored pack, so initGroup must have been given one before; group
// starts out null.
void SelectLevelLayer::build() {
    initGroup(group);
}

void SelectLevelLayer::initGroup(MyLevelGroup* group_) {
    group = group_;
    float S = MyScaleFull;
    addChild(BackgroundLayer::create(), 0);
    int columns = IsPortrait ? 5 : 6;
    int rows = IsPortrait ? 6 : 5;

    // Never added to the layer, only measured. Each cell is 30 scaled units smaller than the
    // picture, so the frames of neighbouring buttons overlap by that much.
    Ptr<MySprite> probe = MySprite::create(SenderCallback{}, "level_normal.png", S);
    engine::Size shown(probe->getContentSize().width * probe->getScaleX(),
                       probe->getContentSize().height * probe->getScaleY());
    gridWidth = columns * (shown.width - 30 * S);
    gridHeight = rows * (shown.height - 30 * S);
    // The grid may fill 0.7 of the width and 0.6 of the height in portrait, 0.65 of both in
    // landscape. The tighter limit decides, and a grid that fits is not enlarged. In portrait, a
    // grid 0.84 of the screen wide gives fx = 1.2; if fy is lower, shrink is 1 / 1.2 and the width
    // comes down to 0.7.
    float fx = gridWidth / Width / (IsPortrait ? 0.7f : 0.65f);
    float fy = gridHeight / Height / (IsPortrait ? 0.6f : 0.65f);
    float f = std::max(fx, fy);
    float shrink = f > 1 ? 1 / f : 1;
    gridWidth *= shrink;
    gridHeight *= shrink;
    // Counted downwards from the top edge: 120 scaled units stay free for the banner and the grid
    // is centred in the rest. With S = 1, Height 1920 and a grid 1000 high, top is 120 + 400 =
    // 520. Node positions count upwards, hence Height - top where it is used.
    float top = 120 * S + (Height - 120 * S - gridHeight) / 2;
    gridRect = engine::Rect(0, top, gridWidth, gridHeight);
    addBanner();

    std::vector<Ptr<engine::Layer>> pages;
    int levelNo = 1;
    int maxUnlocked = group->GetMaxUnlockedLevel();
    for (const MyLevelPage& page : group->pages) {
        pages.push_back(buildPage(page, levelNo, maxUnlocked, columns, rows, shrink));
    }
    float spread = Width / Height >= 1.5f ? 1.8f : 1.0f;
    scrollLayer = PageScrollLayer::create(
        pages, static_cast<int>(Width - gridWidth - shrink * 120 * spread * S),
        static_cast<int>((Width - gridWidth) / 2), true, this, &SelectLevelLayer::menuCallback);
    addChild(scrollLayer, 0);
    // Pages count from 1; -1 means that none is remembered.
    int page = SelectLevelPageNo == -1 ? 1 : SelectLevelPageNo;
    scrollLayer->moveToPage(page, 0.3f);
    progressDots = PageScrollProgress::create(page, static_cast<int>(pages.size()));
    progressDots->setPosition(0, Height - (top + gridHeight + 100 * S));
    addChild(progressDots, 0);

    Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(this, &SelectLevelLayer::menuCallback, false);
    backButton = back;
    addChild(back, 100);
    setKeypadEnabled(true);
}

void SelectLevelLayer::addBanner() {
    float S = MyScaleFull;
    Ptr<engine::Sprite> banner = TarnoUtil::GetScaledSprite("select_level_banner.png", MyScale, false);
    banner->setPosition(Width / 2, Height - 80 * S);
    // Stretches the banner across the full width whatever the picture's own size; its height keeps
    // the scale it was loaded with.
    banner->setScaleX(Width / banner->getContentSize().width);
    banner->setColor(TarnoUtil::ColorFromString(group->color));
    addChild(banner, 0);
    Ptr<engine::BitmapFontLabel> title =
        engine::BitmapFontLabel::create(group->NameAndPack(), "fonts/amaranth_bold_shadow.fnt");
    title->setPosition(Width / 2, Height - 80 * S);
    title->setScale(MyScale);
    addChild(title, 0);
}

// levelNo is a reference so that the numbering runs on from page to page: with 30 cells a page,
// the second one starts at 31.
Ptr<engine::Layer> SelectLevelLayer::buildPage(const MyLevelPage& page, int& levelNo, int maxUnlocked,
                                               int columns, int rows, float shrink) {
    float S = MyScaleFull;
    float top = gridRect.origin.y;
    Ptr<engine::Layer> layer = engine::Layer::create();
    Ptr<engine::BitmapFontLabel> title = engine::BitmapFontLabel::create(
        page.name, "fonts/amaranth_bold_shadow.fnt", 0, engine::TextHAlignment::Center);
    title->setScale(0.83f * S);
    title->setPosition(gridWidth / 2, Height - top + 70 * S);
    layer->addChild(title);
    for (int j = 1; j <= rows; ++j) {
        for (int k = 1; k <= columns; ++k, ++levelNo) {
            // A pack whose file holds fewer levels than its pages leaves the rest of the page empty.
            if (levelNo > group->levelCount) {
                continue;
            }
            // The middle of the cell: with 5 columns, k = 1 lies at 0.1 of the grid's width and k
            // = 5 at 0.9.
            Vec2 centre((k - 0.5f) / columns * gridWidth, Height - (top + (j - 0.5f) / rows * gridHeight));
            addLevelButton(layer.get(), levelNo, levelNo <= maxUnlocked, centre, S * shrink);
        }
    }
    return layer;
}

// The number sits a little above the middle, away from the star in the button's lower right corner.
constexpr float kNumberLift = 0.03f;

void SelectLevelLayer::addLevelButton(engine::Layer* page, int levelNo, bool open, Vec2 position,
                                      float scale) {
    Ptr<MySprite> button = MySprite::create(this, &SelectLevelLayer::menuCallback,
                                            levelImage(levelStatus(*group, levelNo)), scale);
    // menuCallback reads the level to start from this tag.
    button->setTag(levelNo);
    button->setPosition(position);
    button->setEnabled(open);
    page->addChild(button);
    engine::Size size = button->getContentSize();
    Vec2 middle(size.width / 2, size.height / 2);
    if (open) {
        Ptr<engine::BitmapFontLabel> number =
            engine::BitmapFontLabel::create(std::to_string(levelNo), "fonts/amaranth_regular_outline2.fnt", 0,
                                            engine::TextHAlignment::Center);
        number->setPosition(middle + Vec2(0, kNumberLift * size.height));
        number->setScale(numberScale(number->getContentSize(), size));
        button->addChild(number);
    } else {
        // Drawn at 0.7 of the button whichever asset set the picture comes from.
        Ptr<engine::Sprite> lock = TarnoUtil::GetScaledSprite("locked.png", MyScale, true);
        lock->setPosition(middle);
        lock->setScale(0.7f * lock->getScale());
        lock->setOpacity(120);
        button->addChild(lock);
    }
}

// The number's scale on its button. At 0.52 of the full scale the font's glyphs came out a few pixels
// tall; the number fills the middle of the button instead, as wide as keeps three digits off the star.
float SelectLevelLayer::numberScale(engine::Size number, engine::Size button) {
    constexpr float kHeightShare = 0.4f, kWidthShare = 0.45f;
    // A label without extent would lead to a division by zero below.
    if (number.width <= 0 || number.height <= 0)
        return 1;
    // The smaller ratio wins so that both limits hold. On a 200 by 200 button a number 100 wide
    // and 50 high gets min(1.6, 0.9) = 0.9.
    return std::min(kHeightShare * button.height / number.height, kWidthShare * button.width / number.width);
}

void SelectLevelLayer::keyBackClicked() {
    goBack();
}

void SelectLevelLayer::menuCallback(engine::Ref* sender) {
    if (sender == backButton.get()) {
        // Forgets the page, so the next pack opened does not start on a page chosen in this one.
        SelectLevelPageNo = -1;
        TarnoUtil::PrevScene(1);
    } else if (sender == scrollLayer.get()) {
        progressDots->setCurrentScreen(scrollLayer->getCurrentPage());
    } else if (auto* button = dynamic_cast<MySprite*>(sender)) {
        // Must be noted before the scene changes, because initGroup reads it when the screen is
        // built anew.
        SelectLevelPageNo = scrollLayer->getCurrentPage();
        TarnoUtil::NextScene(GameLayer::sceneNormal(group, button->getTag()), TransitionType::FadeQuick);
    }
}
