#pragma once

#include "engine/Layer.h"
#include "engine/Scene.h"
#include "frame/SceneNo.h"

// What every menu screen shares: while on the stage it follows "ori_change", and when the window
// really changed size it throws its children away, measures the window again and builds itself anew
// in the same scene, so the screen history is untouched. The back key goes to keyBackClicked.
class MenuLayer : public engine::Layer {
public:
    void onEnter() override;
    void onExit() override;
    void orientationChanged();

    // Filled by AddPushInContainers, on the screens that use it.
    engine::Ptr<engine::Layer> backgroundLayer, contentLayer, topLayer;

protected:
    // A screen of type T, built, and the scene that carries it under its number.
    template <class T> static engine::Ptr<T> created() {
        engine::Ptr<T> layer = engine::make<T>();
        static_cast<MenuLayer*>(layer.get())->build();
        return layer;
    }
    template <class T> static engine::Ptr<engine::Scene> sceneOf(SceneNo number) {
        engine::Ptr<engine::Scene> scene = engine::Scene::create();
        scene->setTag(static_cast<int>(number));
        scene->addChild(created<T>());
        return scene;
    }
    // The back key of most screens: "click", then one screen back.
    static void goBack();

    // Builds the whole screen for the current metrics; runs once at creation and after a rotation.
    virtual void build() = 0;
    // Extra clearing before a rebuild (timers, actions), for screens that run their own.
    virtual void stopBeforeRebuild() {}

    // The three containers a screen entered or left with the push-in transition is built from, in
    // the order the transition expects: the sky, the content that slides, the overlay that stays.
    void AddPushInContainers();
};
