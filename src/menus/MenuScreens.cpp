#include "menus/MenuScreens.h"

#include "catalogue/CatalogueGlobals.h"
#include "frame/SceneBuilders.h"
#include "menus/AchievementsLayer.h"
#include "menus/CreditsLayer.h"
#include "menus/LandingLayer.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SettingsLayer.h"

void MenuScreens::Register() {
    SceneBuilders::Register(SceneNo::Landing, [](const MyScene&) { return LandingLayer::scene(); });
    SceneBuilders::Register(SceneNo::Settings, [](const MyScene&) { return SettingsLayer::scene(); });
    SceneBuilders::Register(SceneNo::Credits, [](const MyScene&) { return CreditsLayer::scene(); });
    SceneBuilders::Register(SceneNo::Achievements, [](const MyScene&) { return AchievementsLayer::scene(); });
    SceneBuilders::Register(SceneNo::SelectGroup, [](const MyScene& entry) {
        return SelectGroupLayer::scene(static_cast<GroupType>(entry.value), false);
    });
    SceneBuilders::Register(SceneNo::SelectLevel, [](const MyScene&) -> engine::Ptr<engine::Scene> {
        if (LevelGroupNo < 0 || LevelGroupNo >= static_cast<int>(LevelGroups.size())) {
            return nullptr;
        }
        return SelectLevelLayer::scene(LevelGroups[LevelGroupNo].get());
    });
}
