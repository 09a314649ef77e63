#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "frame/MyScene.h"

#include <functional>
#include <map>

// How each screen is built again from its history entry when the player goes back to it. Every
// screen's library registers its own builder at start-up; the frame knows none of them.
class SceneBuilders {
public:
    using Builder = std::function<engine::Ptr<engine::Scene>(const MyScene& entry)>;

    static void Register(SceneNo sceneNo, Builder builder);
    static void Unregister(SceneNo sceneNo);
    static bool IsRegistered(SceneNo sceneNo);
    // The rebuilt scene, or null when no builder is registered for the entry's screen.
    static engine::Ptr<engine::Scene> Build(const MyScene& entry);
    static void Clear();

private:
    static std::map<SceneNo, Builder>& builders();
};
