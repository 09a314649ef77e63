/*
 * Shows the splash picture, then moves on to the landing screen after a timed wait. scene runs
 * TarnoUtil::Init before it creates the layer, so the set-up precedes build; build queues the wait
 * whose end calls animCallback.
 */
#include "menus/SplashLayer.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Scene.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "menus/LandingLayer.h"
#include "widgets/BackgroundLayer.h"

using engine::Ptr;

Ptr<engine::Scene> SplashLayer::scene() {
    TarnoUtil::Init();
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(create());
    return scene;
}

Ptr<SplashLayer> SplashLayer::create() {
    return created<SplashLayer>();
}

void SplashLayer::build() {
    BackgroundLayer::AddBackground(this, "splash_background.jpg");
    if (Ptr<engine::Sprite> logo = TarnoUtil::GetScaledSprite("splash_logo.png", MyScaleFull, false)) {
        logo->setPosition(Width / 2, Height / 2);
        addChild(logo, 0);
    }
    TarnoUtil::CheckMusic();
    int launches = TarnoUtil::GetPrefInt("no_launches", 0) + 1;
    // A stored 2 becomes 3; a stored 3 gives 4, which is not written, so the count stays at 3.
    if (launches <= kCountedLaunches) {
        TarnoUtil::SetPrefInt("no_launches", launches);
    }
    runAction(engine::Sequence::create({engine::DelayTime::create(kWaitSeconds).get(),
                                        engine::CallFunc::create([this] { animCallback(); }).get()}));
}

// Without this, the wait of the earlier build would still run beside the new one and change the
// scene twice.
void SplashLayer::stopBeforeRebuild() {
    unscheduleAllSelectors();
    stopAllActions();
}

void SplashLayer::animCallback() {
    TarnoUtil::NextScene(LandingLayer::scene(), TransitionType::FadeSlow);
}
