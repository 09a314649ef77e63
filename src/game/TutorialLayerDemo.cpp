#include "game/TutorialLayer.h"

#include "board/MySquareDraw.h"
#include "frame/FrameGlobals.h"

#include <algorithm>

using engine::Vec2;

namespace {

constexpr float kHandInterval = 0.01f;
constexpr float kPauseOnFirstSquare = 1.0f;
constexpr float kPauseBetweenFlows = 0.5f;
constexpr float kNextStepDelay = 0.01f;

// One step of at most `step` towards the target on one axis.
float StepTowards(float from, float to, float step) {
    if (from < to)
        return std::min(to, from + step);
    if (from > to)
        return std::max(to, from - step);
    return from;
}

} // namespace

Vec2 TutorialLayer::SquareCentre(int square) const {
    if (square < 0 || static_cast<std::size_t>(square) >= board->squareDraws.size())
        return hand->getPosition();
    return board->squareDraws[static_cast<std::size_t>(square)]->centre;
}

// The hand lands on the flow's first end, as a finger would, and waits a moment before drawing.
void TutorialLayer::PathStart(float) {
    if (kind == Editor) {
        // A fresh copy each round: starting over takes every flow off the board, and with it the
        // model's own flows.
        auto flow = std::make_unique<MyPath>(*savedPaths.at(pathIndex));
        flow->squares = {flow->endA};
        flow->endB = flow->endA;
        game->AddPath(std::move(flow));
        board->DrawBoard();
    }
    const MyPath& flow = *game->paths.at(pathIndex);
    squareIndex = 0;
    const int square = flow.solution.front();
    game->TouchDown(square);
    board->DrawBoard();
    handTarget = SquareCentre(square);
    hand->setPosition(handTarget);
    scheduleOnce(kNextStep, [this](float dt) { PathSetNext(dt); }, kPauseOnFirstSquare);
}

void TutorialLayer::PathSetNext(float) {
    const MyPath& flow = *game->paths.at(pathIndex);
    ++squareIndex;
    if (squareIndex < flow.solution.size()) {
        handTarget = SquareCentre(flow.solution[squareIndex]);
        schedule(kMoveStep, [this](float dt) { PathMove(dt); }, kHandInterval);
        return;
    }
    game->TouchUp();
    board->DrawBoard();
    ++pathIndex;
    if (pathIndex < FlowsToDraw()) {
        scheduleOnce(kStartStep, [this](float dt) { PathStart(dt); }, kPauseBetweenFlows);
        return;
    }
    // Starting over: the editor takes its flows off the board, the game only clears what was drawn.
    game->Reset(kind == Editor);
    board->DrawBoard();
    pathIndex = 0;
    scheduleOnce(kStartStep, [this](float dt) { PathStart(dt); }, kNextStepDelay);
}

// The squares between two solution squares are left to the model's own filling-in, exactly as for
// a finger that moves fast.
void TutorialLayer::PathMove(float) {
    const Vec2 at = hand->getPosition();
    const Vec2 next(StepTowards(at.x, handTarget.x, handStep), StepTowards(at.y, handTarget.y, handStep));
    hand->setPosition(next);
    if (MySquareDraw* square = board->GetSquare(Vec2(next.x, Height - next.y))) {
        game->TouchMove(square->square);
        board->DrawBoard();
    }
    if (next == at) {
        unschedule(kMoveStep);
        scheduleOnce(kNextStep, [this](float dt) { PathSetNext(dt); }, kNextStepDelay);
    }
}
