/*
 * Builds a panel that slides in over a dimmed screen and turns taps on it into sound settings or a
 * number for the owner's handler. Show makes every node anew, while Hide only starts the slide out
 * and the fade, after which each node detaches itself. Taps count only while isShowing is set, so
 * a panel already on its way out no longer reacts. The action buttons go through Report, which
 * hides the panel before it calls the handler.
 */
#include "game/PauseLayer.h"

#include "engine/CallFuncN.h"
#include "engine/EaseOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <cmath>

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr float kEaseRate = 1.5f;

// The callback receives the node that ran the action instead of reading panel or catchAll. A Show
// during the slide out points those members at new nodes, and the old ones must still be the ones
// removed.
Ptr<engine::FiniteTimeAction> RemoveWhenDone(engine::FiniteTimeAction* action) {
    return engine::Sequence::create({action, engine::CallFuncN::create(&PauseLayer::fadeCallback).get()});
}

} // namespace

Ptr<PauseLayer> PauseLayer::create(Handler handler) {
    Ptr<PauseLayer> layer = engine::make<PauseLayer>();
    layer->handler = std::move(handler);
    return layer;
}

void PauseLayer::Show(bool withSave) {
    const float S = MyScale;
    const float H = Height;
    ShowBanner();
    panelWidth = 800 * S;
    isShowing = true;

    catchAll = CatchAllLayer::create(0, this, &PauseLayer::menuCallback);
    addChild(catchAll, 0);

    // In portrait the panel is 1400 scaled units high and stands on the bottom edge: with a height
    // of 1920 and a scale of 1, top is 520. In landscape it takes the full height.
    const float top = IsPortrait ? H - 1400 * S : 0;
    panel = engine::Layer::create();
    addChild(panel);
    AddBackground(H - top);

    resumeSprite = MySprite::create(this, &PauseLayer::menuCallback, "resume.png", S, S, -1, true);
    if (resumeSprite) {
        resumeSprite->setAnchorPoint(Vec2(0, 0));
        resumeSprite->setPosition(0, 0);
        panel->addChild(resumeSprite);
    }

    const float cx = panelWidth / 2 - 40 * S;
    // From here y counts downward from the top of the screen, and H - y turns it into the upward
    // coordinate the nodes use.
    float y = 170 * S + top;
    sfxButton = AddToggle("sfx.png", TarnoUtil::GetPrefBool("play_sfx", true), cx - 180 * S, H - y);
    musicButton = AddToggle("music.png", TarnoUtil::GetPrefBool("play_music", true), cx + 180 * S, H - y);

    y += 300 * S;
    // The members outlive the nodes of an earlier Show, so a button that is not built this time
    // has to be cleared or its getter would return the old one.
    saveButton = nullptr;
    helpButton = nullptr;
    if (withSave) {
        saveButton = AddAction("save.png", "Save", cx, H - y);
        y += 210 * S;
    }
    mainMenuButton = AddAction("home.png", "Main Menu", cx, H - y);
    y += 210 * S;
    if (helpShown)
        helpButton = AddAction("help.png", "Help", cx, H - y);

    catchAll->runAction(engine::FadeTo::create(kSlideSeconds, kDimmedBackdrop));
    panel->setPosition(-panelWidth, 0);
    panel->runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, Vec2(0, 0)), kEaseRate));
}

void PauseLayer::ShowBanner() const {
    // The banner is reckoned as 320 by 50 density units. At density 2 and scale 1 it is 640 pixels
    // wide and starts at 750, so it needs a width of 1390; on anything narrower it is centred with
    // a y of 0.
    const int bw = static_cast<int>(Density * 320);
    const int bh = static_cast<int>(Density * 50);
    const int px = static_cast<int>(750 * MyScale);
    if (static_cast<float>(px + bw) > Width)
        TarnoUtil::ShowAd(static_cast<int>((Width - static_cast<float>(bw)) / 2), 0, 0);
    else
        TarnoUtil::ShowAd(px, static_cast<int>(Height - static_cast<float>(bh)), 1);
}

void PauseLayer::AddBackground(float height) {
    const float S = MyScale;
    Ptr<engine::Sprite> background = TarnoUtil::GetScaledSprite("pause_background.png", S, false);
    if (!background)
        return;
    const engine::Size image = background->getContentSize();
    // Each axis is stretched separately to fill the panel, and an image that reports no size keeps
    // a scale of 1 instead of causing a division by zero.
    const float xScale = image.width > 0 ? panelWidth / image.width : 1;
    background->setScale(xScale, image.height > 0 ? height / image.height : 1);
    background->setPosition(panelWidth / 2, height / 2);
    panel->addChild(background);
    if (Ptr<engine::Sprite> edge = TarnoUtil::GetScaledSprite("pause_background_top.png", S, false)) {
        edge->setScale(xScale, S);
        edge->setPosition(panelWidth / 2, height);
        panel->addChild(edge);
    }
}

Ptr<MyButton> PauseLayer::AddToggle(const std::string& icon, bool on, float x, float y) {
    Ptr<MyButton> button =
        MyButton::create(this, &PauseLayer::menuCallback, "button_red.png|button_green.png",
                         engine::Color3B::white(), icon, "", "", 0, 0, 0, -1, false);
    if (!button)
        return nullptr;
    button->setSelected(on);
    button->setPosition(x, y);
    panel->addChild(button);
    return button;
}

Ptr<MyButton> PauseLayer::AddAction(const std::string& icon, const std::string& text, float x, float y) {
    const float S = MyScale;
    Ptr<MyButton> button =
        MyButton::create(this, &PauseLayer::menuCallback, "button_rectangle_blue.png",
                         engine::Color3B::white(), icon, text, MyFonts[0], 55, 600 * S, 250 * S, -1, false);
    if (!button)
        return nullptr;
    button->setPosition(x, y);
    panel->addChild(button);
    return button;
}

void PauseLayer::Hide() {
    TarnoUtil::HideAd();
    if (catchAll)
        catchAll->runAction(RemoveWhenDone(engine::FadeTo::create(kSlideSeconds, 0)));
    if (panel) {
        // A slide in that is still running would pull the panel back towards 0; once it is
        // stopped, the panel leaves from wherever it has got to.
        panel->stopAllActions();
        panel->runAction(RemoveWhenDone(
            engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, Vec2(-panelWidth, 0)), kEaseRate)));
    }
    isShowing = false;
}

void PauseLayer::fadeCallback(engine::Node* node) {
    node->removeFromParent(true);
}

void PauseLayer::menuCallback(engine::Ref* sender) {
    // A tap beside the panel is swallowed by the backdrop and changes nothing.
    if (!isShowing || sender == catchAll.get())
        return;
    if (sender == resumeSprite.get()) {
        Hide();
    } else if (sender == sfxButton.get()) {
        // The button is flipped first and the setting is read back from it, so the two agree; the
        // panel stays open.
        sfxButton->setSelected(!sfxButton->isSelected());
        TarnoUtil::SetSFX(sfxButton->isSelected());
    } else if (sender == musicButton.get()) {
        musicButton->setSelected(!musicButton->isSelected());
        TarnoUtil::SetMusic(musicButton->isSelected());
    } else if (sender == saveButton.get()) {
        Report(kSave);
    } else if (sender == mainMenuButton.get()) {
        Report(kMainMenu);
    } else if (sender == helpButton.get()) {
        Report(kHelp);
    }
}

void PauseLayer::Report(int number) {
    // Hiding comes first, so a handler that calls Show again is not undone by this Hide.
    Hide();
    if (!handler)
        return;
    // The handler may drop the owner's last reference to this layer, which would destroy the
    // function while it runs. The number is a local, so its pointer is good only during the call.
    Ptr<PauseLayer> keepAlive(this);
    int value = number;
    handler(this, &value);
}
