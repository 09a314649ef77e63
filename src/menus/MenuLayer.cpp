/*
 * Ties a menu screen to the window's size: the observer lives from onEnter to onExit, so a screen
 * off the stage does not rebuild itself.
 */
#include "menus/MenuLayer.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "frame/TarnoUtil.h"
#include "widgets/BackgroundLayer.h"

void MenuLayer::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter::instance().addObserver(this, "ori_change",
                                                       [this](engine::Ref*) { orientationChanged(); });
}

void MenuLayer::onExit() {
    engine::NotificationCenter::instance().removeObserver(this, "ori_change");
    engine::Layer::onExit();
}

void MenuLayer::orientationChanged() {
    if (!TarnoUtil::IsValidOrientationChange()) {
        return;
    }
    // The order matters: the screen's own timers stop while its nodes still exist, and the window
    // is measured before build(), which lays everything out from the new metrics.
    stopBeforeRebuild();
    removeAllChildren(true);
    TarnoUtil::GetDimensions();
    setContentSize(engine::Director::instance().getWinSize());
    build();
}

void MenuLayer::goBack() {
    TarnoUtil::PlayEffect("click", 1.0f);
    TarnoUtil::PrevScene(1);
}

void MenuLayer::AddPushInContainers() {
    backgroundLayer = engine::Layer::create();
    contentLayer = engine::Layer::create();
    topLayer = engine::Layer::create();
    addChild(backgroundLayer);
    addChild(contentLayer);
    addChild(topLayer);
    backgroundLayer->addChild(BackgroundLayer::create());
}
