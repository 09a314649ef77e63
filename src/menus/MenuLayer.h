#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"

// What every menu screen shares: while on the stage it follows "ori_change", and when the window
// really changed size it throws its children away, measures the window again and builds itself anew
// in the same scene, so the screen history is untouched. The back key goes to keyBackClicked.
class MenuLayer : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    void orientationChanged();

protected:
    // Builds the whole screen for the current metrics; runs once at creation and after a rotation.
    virtual void build() = 0;
    // Extra clearing before a rebuild (timers, actions), for screens that run their own.
    virtual void stopBeforeRebuild() {}
};
