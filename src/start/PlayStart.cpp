/*
 * Opens a level or the time trial directly, as if the player had walked there through the menus.
 * Check reads the shipped group list on its own and changes nothing. The two scene methods run
 * TarnoUtil::Init, make sure Landing has a builder, then fill Scenes from the main menu upwards
 * before building the scene they return.
 */
#include "start/PlayStart.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueReader.h"
#include "engine/Director.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "game/GameLayer.h"
#include "menus/TimeTrialLayer.h"

std::string PlayStart::Check(const std::string& packId, int levelNo) {
    std::vector<std::unique_ptr<MyLevelGroup>> groups =
        CatalogueReader::ReadGroups(TarnoUtil::ReadFile("levels/level_groups.txt"));
    std::string known;
    for (const auto& group : groups) {
        if (group->type != GroupType::Pack)
            continue;
        if (group->id == packId) {
            // Levels count from 1: a pack of 30 takes 1 to 30 and turns away 0 and 31.
            if (levelNo < 1 || levelNo > group->levelCount)
                return "pack " + packId + " has levels 1 to " + std::to_string(group->levelCount) + ", not " +
                       std::to_string(levelNo);
            return {};
        }
        known += (known.empty() ? "" : ", ") + group->id;
    }
    return "no pack \"" + packId + "\" (the packs are " + known + ")";
}

engine::Ptr<engine::Scene> PlayStart::FirstScene(const std::string& packId, int levelNo) {
    TarnoUtil::Init();
    // An unknown pack returns null before Scenes is touched. The level number is passed on as
    // given; its range is tested in Check.
    auto found = GroupLookup.find(packId);
    if (found == GroupLookup.end())
        return nullptr;
    RegisterMenuStandIn();
    Scenes.push_back({SceneNo::Landing, TransitionType::FadeQuick, 0});
    Scenes.push_back({SceneNo::Game, TransitionType::FadeQuick, 0});
    return GameLayer::sceneNormal(found->second, levelNo);
}

engine::Ptr<engine::Scene> PlayStart::TimeTrialFirstScene(int boardSize, int seconds) {
    TarnoUtil::Init();
    RegisterMenuStandIn();
    // The player's road there: the main menu, the pack selection's top level, the set-up.
    Scenes.push_back({SceneNo::Landing, TransitionType::FadeQuick, 0});
    if (FrameHooks::IsSceneRegistered(SceneNo::SelectGroup))
        Scenes.push_back({SceneNo::SelectGroup, TransitionType::FadeQuick, static_cast<int>(GroupType::Top)});
    Scenes.push_back({SceneNo::TimeTrial, TransitionType::PushIn, 0});
    // Size 0 leaves the set-up as the top entry; another size puts Game above it, and only then is
    // seconds used.
    if (boardSize == 0)
        return TimeTrialLayer::scene();
    Scenes.push_back({SceneNo::Game, TransitionType::FadeQuick, 0});
    return GameLayer::sceneTimeTrial(boardSize, seconds);
}

void PlayStart::RegisterMenuStandIn() {
    // A Landing builder registered earlier is kept, so this must run after the real menus
    // register.
    if (FrameHooks::IsSceneRegistered(SceneNo::Landing))
        return;
    FrameHooks::RegisterScene(SceneNo::Landing, [](const MyScene&) {
        engine::Director::instance().end();
        return engine::Scene::create();
    });
}
