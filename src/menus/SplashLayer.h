#pragma once

#include "menus/MenuLayer.h"

// The first screen: sets the game up once, shows the splash picture, starts the music, counts the
// launch and after a short wait fades slowly into the main menu. It is never part of the history.
class SplashLayer : public MenuLayer {
public:
    static engine::Ptr<engine::Scene> scene();
    static engine::Ptr<SplashLayer> create();

    void animCallback();

    static constexpr float kWaitSeconds = 0.4f;
    // The launch count stops growing here.
    static constexpr int kCountedLaunches = 3;

protected:
    void build() override;
    void stopBeforeRebuild() override;
};
