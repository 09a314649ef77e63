/*
 * Builds one scene with a single layer that runs endless actions, counts seconds and answers
 * touches. The layer fills itself in a separate build step, which creates the panel that the touch
 * handler later uses, so build must come before any touch. Timer and touches both report through
 * the same optional callback.
 */
#include "DemoScene.h"

#include "engine/Director.h"
#include "engine/EaseBounceOut.h"
#include "engine/EaseInOut.h"
#include "engine/EaseOut.h"
#include "engine/LayerColor.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RepeatForever.h"
#include "engine/RotateBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/TintTo.h"
#include "engine/Touch.h"

#include <cstdio>

using namespace engine;

namespace {

// Marks the panel's running flash so that the next touch can find and stop it.
constexpr int kPanelActionTag = 1;

// The touchable part of the demo: a panel that follows taps and flashes.
class DemoLayer : public Layer {
public:
    explicit DemoLayer(DemoScene::Report report) : report_(std::move(report)) {}

    void build() {
        Size win = Director::instance().getWinSize();
        addChild(LayerColor::create(Color4B(24, 28, 40, 255)), -1);
        for (int i = 0; i < 4; ++i) {
            // The colour shifts from square to square: red goes 60, 100, 140, 180 while blue goes
            // 220, 180, 140, 100.
            auto square = LayerColor::create(Color4B(60 + 40 * i, 140, 220 - 40 * i, 255), Size(60, 60));
            // With the anchor in the middle and taken into account, the position below is the
            // square's centre: 20, 40, 60 and 80 percent of the width.
            square->setIgnoreAnchorPointForPosition(false);
            square->setAnchorPoint(Vec2(0.5f, 0.5f));
            square->setPosition(win.width * (0.2f + 0.2f * i), win.height * 0.75f);
            addChild(square);
            // Each square takes a quarter second longer than the one before, 1.0 to 1.75 seconds,
            // so they fall out of step.
            auto drop = MoveBy::create(1.0f + 0.25f * i, Vec2(0, -win.height * 0.3f));
            // The way back undoes the drop exactly, so endless repeats do not carry the square
            // away. The rotation is a separate action and runs at the same time.
            square->runAction(RepeatForever::create(Sequence::create(
                {EaseBounceOut::create(drop), EaseInOut::create(drop->reverseInterval(), 2)})));
            square->runAction(RepeatForever::create(RotateBy::create(2, 90)));
        }
        panel_ = LayerColor::create(Color4B(250, 200, 60, 255), Size(160, 100));
        panel_->setIgnoreAnchorPointForPosition(false);
        panel_->setAnchorPoint(Vec2(0.5f, 0.5f));
        panel_->setPosition(win.width / 2, win.height / 4);
        addChild(panel_, 5);
        schedule(
            "heartbeat", [this](float) { say("heartbeat " + std::to_string(++beats_)); }, 1.0f);
        setTouchEnabled(true);
        setSwallowsTouches(true);
        setKeypadEnabled(true);
    }

    // The first screen: there is nothing to go back to, so back ends the program.
    void keyBackClicked() override { Director::instance().end(); }

    bool touchBegan(Touch* touch) override {
        Vec2 p = touch->getLocation();
        char line[80];
        std::snprintf(line, sizeof line, "touch at %.0f, %.0f", p.x, p.y);
        say(line);
        // A flash still running would pull the panel towards the old touch while the new one moves
        // it elsewhere. Stopping halfway is harmless, since the new sequence has absolute targets:
        // it ends at scale 1 and in the panel's first colour, after 0.9 seconds.
        panel_->stopActionByTag(kPanelActionTag);
        panel_->setColor(Color3B(255, 255, 255));
        Ptr<Action> flash =
            Sequence::create({EaseOut::create(MoveTo::create(0.3f, p), 2), ScaleTo::create(0.1f, 1.3f),
                              ScaleTo::create(0.1f, 1.0f), TintTo::create(0.4f, 250, 200, 60)});
        flash->setTag(kPanelActionTag);
        panel_->runAction(flash);
        return true;
    }

private:
    void say(const std::string& event) {
        // The callback is empty by default, and calling an empty std::function throws.
        if (report_) {
            report_(event);
        }
    }

    DemoScene::Report report_;
    Ptr<LayerColor> panel_;
    int beats_ = 0;
};

} // namespace

Ptr<Scene> DemoScene::create(Report report) {
    Ptr<Scene> scene = Scene::create();
    Ptr<DemoLayer> layer = make<DemoLayer>(std::move(report));
    layer->build();
    scene->addChild(layer);
    return scene;
}
