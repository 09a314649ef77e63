/*
 * Gives a new node the window's size, read from the Director once, at construction.
 */
#include "engine/Scene.h"

#include "engine/Director.h"

namespace engine {

Ptr<Scene> Scene::create() {
    return make<Scene>();
}

Scene::Scene() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
}

} // namespace engine
