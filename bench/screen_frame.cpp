// Frames of the real screens at 1080 x 1920 on the software renderer and, where EGL offers it, the
// OpenGL ES 2 renderer, as multiples of one full-screen copy (support/ScreenFrames.h): the bare board
// of a solved 14 x 14 level with a flow being dragged, the same board on the animated background, the
// widget gallery with a dialog open, and the game's own screens as a player sees them: the game screen
// mid-drag, the end-of-level panel, the main menu, the pack list, a pack's levels, the editor, the time
// trial's set-up and a run. "empty" is a scene with nothing in it: the renderer's own floor.
#include "support/ScreenFrames.h"
#include "support/ShippedLevels.h"
#include "support/StartedGame.h"

#include "BoardPreview.h"
#include "WidgetGallery.h"
#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "editor/LevelEditorLayer.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "menus/LandingLayer.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/TimeTrialLayer.h"
#include "model/MyGame.h"
#include "model/MyPath.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/DialogType.h"

#include <algorithm>
#include <fstream>
#include <string>

namespace {

MyBoard* FindBoard(engine::Node* node) {
    if (auto* board = dynamic_cast<MyBoard*>(node))
        return board;
    for (engine::Node* child : node->getChildren()) {
        if (MyBoard* board = FindBoard(child))
            return board;
    }
    return nullptr;
}

// Every flow laid as in the solution, then the longest taken at one end and dragged back to the middle
// of its solution by the finger, which stays down.
engine::Ptr<engine::Scene> BoardMidDrag() {
    const std::string level = benchsupport::First14x14Level();
    if (level.empty())
        return nullptr;
    engine::Ptr<engine::Scene> scene = BoardPreview::scene(BoardPreview::Request{level, false});
    engine::Director& director = engine::Director::instance();
    director.runWithScene(scene);
    director.tick(0);
    MyBoard* board = FindBoard(scene);
    if (!board || !board->game)
        return nullptr;
    MyGame& game = *board->game;
    for (const auto& path : game.paths)
        path->squares = path->solution;
    board->DrawBoard();
    const MyPath& flow =
        **std::max_element(game.paths.begin(), game.paths.end(), [](const auto& a, const auto& b) {
            return a->solution.size() < b->solution.size();
        });
    auto centre = [&](std::size_t i) {
        return board->squareDraws[static_cast<std::size_t>(flow.solution[i])]->centre;
    };
    director.getTouchDispatcher().touchBegan(0, centre(0));
    for (std::size_t i = 1; i <= flow.solution.size() / 2; ++i)
        director.getTouchDispatcher().touchMoved(0, centre(i));
    return scene;
}

engine::Ptr<engine::Scene> BoardOnBackground() {
    engine::Ptr<engine::Scene> scene = BoardMidDrag();
    if (scene)
        scene->addChild(BackgroundLayer::create(), -1);
    return scene;
}

engine::Ptr<engine::Scene> GalleryWithDialog() {
    engine::Ptr<engine::Scene> scene = WidgetGallery::scene(WidgetGallery::Request{DialogDeleteLevel});
    engine::Director::instance().runWithScene(scene);
    benchsupport::StartedGame::advance(1); // the dialog's entrance ends well within a second
    return scene;
}

using benchsupport::StartedGame;

GameLayer* GameOf(engine::Scene* scene) {
    return scene ? testsupport::NodeFinder::firstOf<GameLayer>(scene) : nullptr;
}

// The first 14 x 14 level of pack_p5 on the game screen, every other flow drawn along its solution and
// the finger down halfway along the longest of the rest.
engine::Ptr<engine::Scene> GameMidDrag() {
    StartedGame::start();
    MyLevelGroup* pack = GroupLookup.at("pack_p5");
    pack->progressive = false;
    const std::vector<std::string> levels = TarnoUtil::split(pack->ReadLevels(), "\n");
    const auto first14 = std::find_if(levels.begin(), levels.end(),
                                      [](const std::string& l) { return l.rfind("14;", 0) == 0; });
    if (first14 == levels.end())
        return nullptr;
    engine::Ptr<engine::Scene> scene =
        StartedGame::show(GameLayer::sceneNormal(pack, static_cast<int>(first14 - levels.begin()) + 1), 0.6);
    GameLayer* game = GameOf(scene);
    if (!game || !game->game)
        return nullptr;
    const auto& paths = game->game->paths;
    const MyPath* longest = nullptr;
    for (std::size_t i = 0; i < paths.size(); ++i) {
        if (i % 2 == 0)
            StartedGame::draw(*game, paths[i]->solution, true);
        else if (!longest || paths[i]->solution.size() > longest->solution.size())
            longest = paths[i].get();
    }
    const std::vector<int> half(longest->solution.begin(),
                                longest->solution.begin() + static_cast<long>(longest->solution.size() / 2));
    StartedGame::draw(*game, half, false);
    return scene;
}

// pack_a's first level solved, and the end-of-level panel come to rest over it.
engine::Ptr<engine::Scene> EndPanel() {
    StartedGame::start();
    engine::Ptr<engine::Scene> scene =
        StartedGame::show(GameLayer::sceneNormal(GroupLookup.at("pack_a"), 1), 0.6);
    GameLayer* game = GameOf(scene);
    if (!game || !game->game)
        return nullptr;
    for (const auto& path : game->game->paths)
        StartedGame::draw(*game, path->solution, true);
    StartedGame::advance(3);
    return game->endLevelLayer && game->endLevelLayer->isShowing ? scene : nullptr;
}

engine::Ptr<engine::Scene> MainMenu() {
    StartedGame::start();
    return StartedGame::show(LandingLayer::scene(), 3);
}

engine::Ptr<engine::Scene> PackList() {
    StartedGame::start();
    return StartedGame::show(SelectGroupLayer::scene(GroupType::Pack, false), 2);
}

engine::Ptr<engine::Scene> LevelList() {
    StartedGame::start();
    return StartedGame::show(SelectLevelLayer::scene(GroupLookup.at("pack_a")), 2);
}

engine::Ptr<engine::Scene> Editor() {
    StartedGame::start();
    return StartedGame::show(LevelEditorLayer::sceneNew(), 2);
}

engine::Ptr<engine::Scene> TimeTrialSetUp() {
    StartedGame::start();
    return StartedGame::show(TimeTrialLayer::scene(), 2);
}

// A 7 x 7 run of 60 s once the clock runs (the count-in takes 2.8 s).
engine::Ptr<engine::Scene> TimeTrialRun() {
    StartedGame::start();
    return StartedGame::show(GameLayer::sceneTimeTrial(7, 60), 4);
}

engine::Ptr<engine::Scene> Empty() {
    return StartedGame::show(engine::Scene::create(), 0);
}

void BM_BoardMidDrag(benchmark::State& state, const char* driver) {
    benchsupport::ScreenFrames::run(state, "board", driver, BoardMidDrag);
}
void BM_BoardOnBackground(benchmark::State& state, const char* driver) {
    benchsupport::ScreenFrames::run(state, "board_on_background", driver, BoardOnBackground);
}
void BM_GalleryWithDialog(benchmark::State& state, const char* driver) {
    benchsupport::ScreenFrames::run(state, "gallery", driver, GalleryWithDialog);
}

} // namespace

BENCHMARK_CAPTURE(BM_BoardMidDrag, software, "software")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BoardMidDrag, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BoardOnBackground, software, "software")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_BoardOnBackground, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GalleryWithDialog, software, "software")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_GalleryWithDialog, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->UseRealTime();

#define SCREEN_BENCH(name, build)                                                                            \
    static void BM_##build(benchmark::State& state, const char* driver) {                                    \
        benchsupport::ScreenFrames::run(state, name, driver, build);                                         \
    }                                                                                                        \
    BENCHMARK_CAPTURE(BM_##build, software, "software")->Unit(benchmark::kMillisecond)->UseRealTime();       \
    BENCHMARK_CAPTURE(BM_##build, opengles2, "opengles2")->Unit(benchmark::kMillisecond)->UseRealTime();

SCREEN_BENCH("game", GameMidDrag)
SCREEN_BENCH("end_panel", EndPanel)
SCREEN_BENCH("main_menu", MainMenu)
SCREEN_BENCH("pack_list", PackList)
SCREEN_BENCH("level_list", LevelList)
SCREEN_BENCH("editor", Editor)
SCREEN_BENCH("time_trial", TimeTrialSetUp)
SCREEN_BENCH("time_trial_run", TimeTrialRun)
SCREEN_BENCH("empty", Empty)

int main(int argc, char** argv) {
    return benchsupport::runHeadless(argc, argv);
}
