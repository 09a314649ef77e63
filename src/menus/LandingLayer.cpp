/*
 * Builds the main menu as a timed entrance and then answers its buttons. The logo pieces fly in
 * first, the bands open at 0.9 s and the buttons grow from 1.0 s on, each by its own delay rather
 * than by waiting for the part before. The end of a piece's flight starts the pulse of the glow,
 * while a timer makes the whole logo jump. When the window changes size the base class clears the
 * layer and calls build() again, which replaces the node pointers held here.
 */
#include "menus/LandingLayer.h"

#include "catalogue/GroupType.h"
#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseOut.h"
#include "engine/FadeIn.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/ScaleTo.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "frame/BounceOutEase.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "menus/CreditsLayer.h"
#include "menus/MenuActions.h"
#include "menus/MenuLayout.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SettingsLayer.h"
#include "menus/StorePageNotice.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/WidgetGlobals.h"

using engine::Ptr;
using engine::Vec2;

namespace {

const engine::Color3B kWhite = engine::Color3B::white();

} // namespace

Ptr<engine::Scene> LandingLayer::scene() {
    return sceneOf<LandingLayer>(SceneNo::Landing);
}

Ptr<LandingLayer> LandingLayer::create() {
    return created<LandingLayer>();
}

void LandingLayer::build() {
    addChild(BackgroundLayer::create(), 0);
    addLogo();
    // The row is measured from the top, node positions from the bottom: in a portrait window 1000
    // high the row is 720, so the bands and the play button stand at y = 280.
    float row = Height * (IsPortrait ? 0.72f : 0.74f);
    addBand("box_outline.png", Height - row);
    addBand("box_fill.png", Height - row);
    addButtons(Height - row);
    dialog = DialogLayer::create(this, &LandingLayer::menuCallback);
    // The other children are added at z 0 or 1, so 100 keeps the dialog in front of them.
    addChild(dialog, 100);
    setKeypadEnabled(true);
    // The launch count stops at three, so "from the third launch on" is the most the count can tell;
    // a host without a store page has nowhere to send a rating.
    if (TarnoUtil::GetPrefInt("no_launches", 0) >= kLaunchesBeforeRating &&
        StorePageNotice::StorePagesAvailable()) {
        DialogLayer::CheckRateApp(dialog.get());
    }
}

void LandingLayer::addLogo() {
    float S = MyScaleFull;
    Vec2 centre(Width / 2, Height - Height / 3);
    logoGlow = TarnoUtil::GetScaledSprite("logo_glow.png", 3 * S, false);
    logoGlow->setPosition(Width / 2, Height - (Height / 3 - 325 * S));
    logoGlow->setOpacity(0);
    addChild(logoGlow, 0);
    // The pieces start 0.85 of the window's width beside the centre: with a width of 1000 the top
    // and the planet wait at x = -350 and the bottom at x = 1350.
    logoTop = addLogoPiece("logo_top.png", Width / 2 - 0.85f * Width, true);
    logoPlanet = addLogoPiece("logo_planet.png", Width / 2 - 0.85f * Width, false);
    logoBottom = addLogoPiece("logo_bottom.png", Width / 2 + 0.85f * Width, false);
    logoPieces = {logoTop, logoPlanet, logoBottom};
    // The glow does not fly in, but it does jump, hence the second list. The order counts:
    // AnimInterval knows the bottom piece by its index 3 here, and the loop below knows it by its
    // index 2 in logoPieces.
    logoParts = {logoGlow, logoTop, logoPlanet, logoBottom};

    // This has to run before schedule() below, because it removes the layer's timers and would
    // take the new logo jump with it.
    stopBeforeRebuild();
    float t = logoTop->getScale();
    for (std::size_t i = 0; i < logoPieces.size(); ++i) {
        // The first two pieces land at 0.7 s and the bottom at 0.8 s. Each is then squeezed to 0.8
        // of its width and 1.2 of its height and returns to scale t, so the callbacks come at 0.9,
        // 0.9 and 1.0 s.
        logoPieces[i]->runAction(engine::Sequence::create({
            engine::DelayTime::create(i == 2 ? 0.5f : 0.4f).get(),
            engine::EaseOut::create(engine::MoveTo::create(0.3f, centre).get(), 1.5f).get(),
            engine::ScaleTo::create(0.1f, 0.8f * t, 1.2f * t).get(),
            engine::ScaleTo::create(0.1f, t, t).get(),
            engine::CallFunc::create([this] { animCallback(); }).get(),
        }));
    }
    schedule(
        "logo_jump", [this](float) { AnimInterval(); }, kLogoJumpSeconds);
}

Ptr<engine::Sprite> LandingLayer::addLogoPiece(const char* image, float x, bool lighten) {
    Ptr<engine::Sprite> piece = TarnoUtil::GetScaledSprite(image, MyScaleFull, false);
    // This is already the final height, so the flight to the centre is purely sideways.
    piece->setPosition(x, Height - Height / 3);
    if (lighten) {
        piece->setBlendFunc(engine::BlendFunc::lighten());
    }
    addChild(piece, 1);
    return piece;
}

// The band opens vertically around the play button.
void LandingLayer::addBand(const char* image, float y) {
    Ptr<engine::Sprite> band = TarnoUtil::GetScaledSprite(image, MyScale, false);
    engine::Size size = band->getContentSize();
    // The image's own proportions are dropped: it is stretched to the window's width and to a
    // height of 480 * MyScaleFull. The vertical scale is kept for the action, as the band starts
    // with none.
    float scaleX = Width / size.width;
    float scaleY = 480 * MyScaleFull / size.height;
    band->setPosition(Width / 2, y);
    band->setScale(scaleX, 0);
    band->setOpacity(0);
    // The std::string makes this a comparison of the text; two char pointers would be compared by
    // address.
    if (std::string(image) == "box_outline.png") {
        band->setBlendFunc(engine::BlendFunc::lighten());
    }
    addChild(band, 0);
    band->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.9f).get(),
         engine::Spawn::create(
             {engine::FadeIn::create(0.1f).get(),
              engine::EaseOut::create(engine::ScaleTo::create(0.2f, scaleX, scaleY).get(), 1.5f).get()})
             .get()}));
}

void LandingLayer::addButtons(float y) {
    float S = MyScaleFull, s = MyScale;
    playButton = MyButton::create(this, &LandingLayer::menuCallback, "button_play.png", kWhite, "",
                                  "Play Game", "fonts/amaranth_bold_shadow.fnt", 1.25f, 0, 0, -1, true);
    playButton->setPosition(Width / 2, y);
    settingsButton =
        MyButton::create(this, &LandingLayer::menuCallback, "button.png", engine::Color3B(46, 181, 255),
                         "settings.png", "", "", 0, 0, 0, -1, true);
    settingsButton->setPosition(165 * S, Height - 165 * S);
    moreGamesButton = MyButton::create(this, &LandingLayer::menuCallback, "button_rectangle_red.png", kWhite,
                                       "", "Other Games", MyFonts[0], 65, 520 * S, 220 * S, -1, false);
    moreGamesButton->setPosition(Width - 200 * S, 45 * S);
    creditsButton = MyButton::create(this, &LandingLayer::menuCallback, "button_rectangle_purple.png", kWhite,
                                     "", "Credits", MyFonts[0], 65, 420 * S, 220 * S, -1, false);
    creditsButton->setPosition(150 * S, 50 * S);
    // The corner places are measured for the reference screen; elsewhere they would cut the buttons.
    MenuLayout::KeepInside(moreGamesButton.get(), 20 * S);
    MenuLayout::KeepInside(creditsButton.get(), 20 * S);

    // Reading the scale here and KeepInside above both have to come before GrowIn, which sets the
    // scale to 0 and would leave no size to measure.
    float playScale = playButton->getScale();
    struct Entrance {
        MyButton* button;
        float delay;
        float scale;
    };
    // The settings button grows to the play button's scale, the two corner buttons to MyScale.
    for (const Entrance& e :
         {Entrance{playButton.get(), 1.0f, playScale}, Entrance{settingsButton.get(), 1.2f, playScale},
          Entrance{moreGamesButton.get(), 1.3f, s}, Entrance{creditsButton.get(), 1.35f, s}}) {
        addChild(e.button, 0);
        MenuActions::GrowIn(e.button, e.delay, e.scale);
    }
}

void LandingLayer::stopBeforeRebuild() {
    stopAllActions();
    unscheduleAllSelectors();
}

// Runs once for each of the three pieces, so the pulse already running is stopped first; otherwise
// several endless fades would compete for the glow's opacity. The last call comes at 1.0 s and the
// first jump at 4 s, so stopping all actions cuts no jump short.
void LandingLayer::animCallback() {
    logoGlow->stopAllActions();
    logoGlow->runAction(
        engine::RepeatForever::create(engine::Sequence::create({engine::FadeTo::create(3.0f, 100).get(),
                                                                engine::FadeTo::create(3.0f, 255).get()})
                                          .get()));
}

void LandingLayer::AnimInterval() {
    float S = MyScaleFull;
    for (std::size_t k = 0; k < logoParts.size(); ++k) {
        float d = (k == 3 ? 100 : 150) * S;
        // Up and down cover the same distance, so each part ends where it began. A jump takes 0.3
        // + 2.0 = 2.3 s and must stay shorter than kLogoJumpSeconds, or two jumps would overlap.
        logoParts[k]->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveBy::create(0.3f, Vec2(0, d)).get(), 1.5f).get(),
             BounceOutEase::create(engine::MoveBy::create(2.0f, Vec2(0, -d)).get(), 0.7f).get()}));
    }
}

void LandingLayer::keyBackClicked() {
    engine::Director::instance().end();
}

// The buttons and the dialog share this callback and are told apart by pointer; an answer in the
// dialog is passed on together with DialogCurrent, which says which question it belongs to.
void LandingLayer::menuCallback(engine::Ref* sender) {
    if (sender == playButton.get()) {
        TarnoUtil::NextScene(SelectGroupLayer::scene(GroupType::Top, true), TransitionType::FadeQuick);
    } else if (sender == settingsButton.get()) {
        TarnoUtil::NextScene(SettingsLayer::scene(), TransitionType::FadeQuick);
    } else if (sender == moreGamesButton.get()) {
        StorePageNotice::OpenMoreGames(dialog.get());
    } else if (sender == creditsButton.get()) {
        TarnoUtil::NextScene(CreditsLayer::scene(), TransitionType::FadeQuick);
    } else if (sender == dialog.get()) {
        TarnoUtil::HandleGenericDialog(DialogCurrent, dialog->clickedNo);
    }
}
