/*
 * Maps a screen's number to the function that rebuilds it from its history entry; a later
 * registration replaces an earlier one.
 */
#include "frame/SceneBuilders.h"

std::map<SceneNo, SceneBuilders::Builder>& SceneBuilders::builders() {
    // Created on first use, so registration works from static initialisers in other files too.
    static std::map<SceneNo, Builder> registered;
    return registered;
}

void SceneBuilders::Register(SceneNo sceneNo, Builder builder) {
    builders()[sceneNo] = std::move(builder);
}

void SceneBuilders::Unregister(SceneNo sceneNo) {
    builders().erase(sceneNo);
}

bool SceneBuilders::IsRegistered(SceneNo sceneNo) {
    return builders().count(sceneNo) != 0;
}

engine::Ptr<engine::Scene> SceneBuilders::Build(const MyScene& entry) {
    auto found = builders().find(entry.sceneNo);
    if (found == builders().end()) {
        return nullptr;
    }
    return found->second(entry);
}

void SceneBuilders::Clear() {
    builders().clear();
}
