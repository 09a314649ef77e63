/*
 * Connects scene numbers with the functions that build the menu screens. Most need only their
 * number; the group list takes its type from the entry's value, and level selection depends on the
 * global LevelGroupNo being set.
 */
#include "menus/MenuScreens.h"

#include "catalogue/CatalogueGlobals.h"
#include "frame/FrameHooks.h"
#include "menus/AchievementsLayer.h"
#include "menus/CreditsLayer.h"
#include "menus/LandingLayer.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SettingsLayer.h"

void MenuScreens::Register() {
    FrameHooks::RegisterScene(SceneNo::Landing, [](const MyScene&) { return LandingLayer::scene(); });
    FrameHooks::RegisterScene(SceneNo::Settings, [](const MyScene&) { return SettingsLayer::scene(); });
    FrameHooks::RegisterScene(SceneNo::Credits, [](const MyScene&) { return CreditsLayer::scene(); });
    FrameHooks::RegisterScene(SceneNo::Achievements, [](const MyScene&) { return AchievementsLayer::scene(); });
    FrameHooks::RegisterScene(SceneNo::SelectGroup, [](const MyScene& entry) {
        // The false leaves out the entrance animation when the list is built again.
        return SelectGroupLayer::scene(static_cast<GroupType>(entry.value), false);
    });
    FrameHooks::RegisterScene(SceneNo::SelectLevel, [](const MyScene&) -> engine::Ptr<engine::Scene> {
        // An index outside LevelGroups gives no scene at all instead of reading past the list.
        if (LevelGroupNo < 0 || LevelGroupNo >= static_cast<int>(LevelGroups.size())) {
            return nullptr;
        }
        return SelectLevelLayer::scene(LevelGroups[LevelGroupNo].get());
    });
}
