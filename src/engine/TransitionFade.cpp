#include "engine/TransitionFade.h"

#include "engine/CallFunc.h"
#include "engine/FadeIn.h"
#include "engine/FadeOut.h"
#include "engine/LayerColor.h"
#include "engine/Sequence.h"

namespace engine {

namespace {
constexpr int kCurtainZ = 0x7fffffff;
}

Ptr<TransitionFade> TransitionFade::create(float duration, Scene* incoming, Color3B color) {
    return make<TransitionFade>(duration, incoming, color);
}

TransitionFade::TransitionFade(float duration, Scene* incoming, Color3B color)
    : TransitionScene(duration, incoming), color_(color) {}

void TransitionFade::swapScenes() {
    getOutScene()->setVisible(false);
    getInScene()->setVisible(true);
}

void TransitionFade::onEnter() {
    TransitionScene::onEnter();
    getInScene()->setVisible(false);
    curtain_ = LayerColor::create(Color4B(color_, 0));
    addChild(curtain_, kCurtainZ);
    float half = getDuration() / 2;
    // The callbacks hold the transition through the running action; the curtain is its child, so
    // capturing this is safe for as long as the action runs.
    curtain_->runAction(Sequence::create({FadeIn::create(half), CallFunc::create([this] { swapScenes(); }),
                                          FadeOut::create(half), CallFunc::create([this] { finish(); })}));
}

void TransitionFade::onExit() {
    TransitionScene::onExit();
    if (curtain_) {
        curtain_->stopAllActions();
        removeChild(curtain_, true);
        curtain_ = nullptr;
    }
}

} // namespace engine
