// Costs of the board view's redraw on a fully drawn 14 x 14 board: a redraw that changes nothing, and a
// drag step that moves the head of a flow by one square.
#include "support/ShippedLevels.h"

#include "board/MyBoard.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/Touch.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/MemoryHost.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// A phone screen, the shipped art and a solved 14 x 14 level on a board of its own.
class SolvedBoard {
public:
    SolvedBoard() {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        setenv("SDL_RENDER_DRIVER", "software", 0);
        engine::Director::reset();
        TarnoUtil::SetHost(&host);
        engine::FileUtils::instance().setAssetRoot(VELOOP_ASSETS_DIR);
        engine::Director::instance().setWinSize({1080, 1920});
        TarnoUtil::GetDimensions();
        TarnoUtil::InitColors();
        game.LoadGame(benchsupport::First14x14Level());
        for (const auto& path : game.paths)
            path->squares = path->solution;
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick(0);
        board = MyBoard::create(nullptr, nullptr, true, false);
        scene->addChild(board);
        board->InitGame(&game, engine::Rect(0, 400, 1080, 1080), true);
    }

    // The longest flow, taken at its first end and drawn back to the middle of its solution.
    MyPath& StartDragMidway() {
        MyPath& flow =
            **std::max_element(game.paths.begin(), game.paths.end(), [](const auto& a, const auto& b) {
                return a->solution.size() < b->solution.size();
            });
        game.TouchDown(flow.endA);
        for (std::size_t i = 1; i <= flow.solution.size() / 2; ++i)
            game.TouchMove(flow.solution[i]);
        board->DrawBoard();
        return flow;
    }

    host::MemoryHost host;
    MyGame game{false};
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<MyBoard> board;
};

void ReportSprites(benchmark::State& state, const MyBoard& board, std::uint64_t created,
                   std::uint64_t removed) {
    const double steps = static_cast<double>(state.iterations());
    state.counters["created/step"] = static_cast<double>(board.CreatedSpriteCount() - created) / steps;
    state.counters["removed/step"] = static_cast<double>(board.RemovedSpriteCount() - removed) / steps;
    state.counters["descriptions"] = static_cast<double>(board.wanted.size());
}

void BM_RedrawWithoutChange(benchmark::State& state) {
    SolvedBoard solved;
    const auto created = solved.board->CreatedSpriteCount(), removed = solved.board->RemovedSpriteCount();
    for (auto _ : state)
        solved.board->DrawBoard();
    ReportSprites(state, *solved.board, created, removed);
}
BENCHMARK(BM_RedrawWithoutChange)->Unit(benchmark::kMicrosecond);

// The model's drag step and the redraw after it; the head goes forward and back by one square.
void BM_DragStepRedraw(benchmark::State& state) {
    SolvedBoard solved;
    MyPath& flow = solved.StartDragMidway();
    const std::size_t middle = flow.solution.size() / 2;
    const auto created = solved.board->CreatedSpriteCount(), removed = solved.board->RemovedSpriteCount();
    bool forward = true;
    for (auto _ : state) {
        solved.game.TouchMove(flow.solution[forward ? middle + 1 : middle]);
        solved.board->DrawBoard();
        forward = !forward;
    }
    ReportSprites(state, *solved.board, created, removed);
}
BENCHMARK(BM_DragStepRedraw)->Unit(benchmark::kMicrosecond);

// The same step as the finger makes it: the board's touch handler finds the square, calls the model,
// redraws and moves the finger circle.
void BM_DragStepTouch(benchmark::State& state) {
    SolvedBoard solved;
    MyPath& flow = solved.StartDragMidway();
    const std::size_t middle = flow.solution.size() / 2;
    auto centre = [&](std::size_t i) { return solved.board->squareDraws[flow.solution[i]]->centre; };
    engine::Ptr<engine::Touch> touch = engine::make<engine::Touch>(0, centre(middle));
    const auto created = solved.board->CreatedSpriteCount(), removed = solved.board->RemovedSpriteCount();
    bool forward = true;
    for (auto _ : state) {
        touch->moveTo(centre(forward ? middle + 1 : middle));
        solved.board->touchMoved(touch);
        forward = !forward;
    }
    ReportSprites(state, *solved.board, created, removed);
}
BENCHMARK(BM_DragStepTouch)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
