/*
 * Switches screens through the director and keeps the way back in the global Scenes, whose last
 * entry stands for the current screen. Going forward adds an entry; going back rebuilds a screen
 * from its entry, since old scenes are not kept here.
 */
#include "frame/FrameGlobals.h"
#include "frame/PushInTransition.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TransitionFade.h"

namespace {

engine::Ptr<engine::Scene> withTransition(engine::Scene* scene, TransitionType transition, bool forward) {
    switch (transition) {
    case TransitionType::FadeQuick:
        return engine::TransitionFade::create(0.5f, scene);
    case TransitionType::FadeSlow:
        return engine::TransitionFade::create(1.0f, scene);
    case TransitionType::PushIn:
        return PushInTransition::create(0.2f, scene, forward);
    }
    // Reached only for a value outside the enum: the scene is then shown without a transition.
    return scene;
}

} // namespace

void TarnoUtil::ChangeScene(engine::Scene* scene, TransitionType transition, bool forward, bool record) {
    if (scene == nullptr) {
        return;
    }
    // The tag must hold the SceneNo: with the transition and user value it is all that BuildScene
    // gets when this screen is returned to.
    if (record) {
        Scenes.push_back({static_cast<SceneNo>(scene->getTag()), transition, scene->getUserValue()});
    }
    engine::Director::instance().replaceScene(withTransition(scene, transition, forward));
}

void TarnoUtil::NextScene(engine::Scene* scene, TransitionType transition) {
    ChangeScene(scene, transition, true, true);
}

void TarnoUtil::PrevScene(int n) {
    if (Scenes.empty()) {
        engine::log("PrevScene: the screen history is empty");
        return;
    }
    // Taken before the history shrinks, so the screen leaves by the transition it entered with.
    TransitionType leaving = Scenes.back().transition;
    std::size_t remaining = Scenes.size();
    // Stops at the first entry however large n is: with 4 entries, n = 2 leaves 2 and n = 10
    // leaves 1.
    for (int i = 0; i < n && remaining > 1; ++i) {
        --remaining;
    }
    // The history only shrinks once the screen to go back to exists, so a screen that cannot be
    // rebuilt (the game screen) leaves both the history and the screen as they are.
    engine::Ptr<engine::Scene> scene = FrameHooks::BuildScene(Scenes[remaining - 1]);
    if (!scene) {
        engine::log("PrevScene: screen %d cannot be rebuilt",
                    static_cast<int>(Scenes[remaining - 1].sceneNo));
        return;
    }
    Scenes.resize(remaining);
    // Not recorded, because the entry of this screen is already the last one.
    ChangeScene(scene, leaving, false, false);
}

SceneNo TarnoUtil::CheckLastScene() {
    return Scenes.size() < 2 ? SceneNo::Landing : Scenes[Scenes.size() - 2].sceneNo;
}

// Width and Height are not updated here, so the answer stays true until other code brings them in
// line with the window.
bool TarnoUtil::IsValidOrientationChange() {
    engine::Size window = engine::Director::instance().getWinSize();
    return window.width != Width || window.height != Height;
}
