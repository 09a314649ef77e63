#include "WebProbe.h"

#include "board/MyBoard.h"
#include "catalogue/MyLevel.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "model/MyGame.h"

#include <emscripten.h>

std::array<double, WebProbe::kFramesKept> WebProbe::frames_{};
std::size_t WebProbe::framesDone_ = 0;

void WebProbe::frameDone(double milliseconds) {
    frames_[framesDone_ % kFramesKept] = milliseconds;
    ++framesDone_;
}

namespace {

// The centre of a square in view pixels (y up); false when no board shows that square.
bool squareCentre(int square, engine::Vec2& centre) {
    MyBoard* board = MyBoard::FindShown(engine::Director::instance().getRunningScene());
    if (!board || square < 0 || static_cast<std::size_t>(square) >= board->squareDraws.size())
        return false;
    centre = board->squareDraws[static_cast<std::size_t>(square)]->centre;
    return true;
}

} // namespace

extern "C" {

// Fractions of the canvas, from its top left corner; -1 when no board shows the square.
EMSCRIPTEN_KEEPALIVE double veloop_square_x(int square) {
    engine::Vec2 centre;
    const float width = engine::Director::instance().getWinSize().width;
    return squareCentre(square, centre) && width > 0 ? centre.x / width : -1.0;
}

EMSCRIPTEN_KEEPALIVE double veloop_square_y(int square) {
    engine::Vec2 centre;
    const float height = engine::Director::instance().getWinSize().height;
    return squareCentre(square, centre) && height > 0 ? 1.0 - centre.y / height : -1.0;
}

EMSCRIPTEN_KEEPALIVE int veloop_board_squares() {
    MyBoard* board = MyBoard::FindShown(engine::Director::instance().getRunningScene());
    return board ? static_cast<int>(board->squareDraws.size()) : 0;
}

EMSCRIPTEN_KEEPALIVE int veloop_levels_solved() {
    return MyLevel::GetNoLevelsComplete(1, "");
}

EMSCRIPTEN_KEEPALIVE int veloop_frames_done() {
    return static_cast<int>(WebProbe::framesDone());
}

// The work of frame i (counted from the first), in milliseconds.
EMSCRIPTEN_KEEPALIVE double veloop_frame_ms(int i) {
    return i >= 0 ? WebProbe::frame(static_cast<std::size_t>(i)) : -1.0;
}

// The browser's back gesture (the page's history), taken for the back key.
EMSCRIPTEN_KEEPALIVE void veloop_back() {
    engine::Director::instance().sendBackKey();
}

} // extern "C"
