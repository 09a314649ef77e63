// Frames of the real screens at 1080 x 1920 on the software renderer and, where EGL offers it, the
// OpenGL ES 2 renderer, as multiples of one full-screen copy (support/ScreenFrames.h): the bare board
// of a solved 14 x 14 level with a flow being dragged, the same board on the animated background (what
// the game screen stands on), and the widget gallery with a dialog open.
#include "support/ScreenFrames.h"
#include "support/ShippedLevels.h"

#include "BoardPreview.h"
#include "WidgetGallery.h"
#include "board/MyBoard.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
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
    // The dialog's entrance ends well within a second.
    for (int i = 0; i < 60; ++i)
        engine::Director::instance().tick(1.0f / 60);
    return scene;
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

int main(int argc, char** argv) {
    return benchsupport::runHeadless(argc, argv);
}
