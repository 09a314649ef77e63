#include "board/MyBoard.h"

#include "engine/Touch.h"
#include "frame/FrameGlobals.h"
#include "model/MyGame.h"
#include "model/MyPath.h"

namespace {

// Within this many squares of the end it is heading for, the finger counts as being on that end.
constexpr float kSnapToEnd = 0.75f;

engine::Vec2 FromTop(engine::Vec2 viewPoint) {
    return engine::Vec2(viewPoint.x, Height - viewPoint.y);
}

} // namespace

void MyBoard::onEnter() {
    engine::Layer::onEnter();
    // A drag that was open when the board left the stage lost its finger there. It ends now, as a
    // cancelled one does but without calling the owner, which may still be coming on the stage
    // itself; left open, the model would refuse every later touch as a second finger.
    if (dragTouchId_ == kNoTouch)
        return;
    dragTouchId_ = kNoTouch;
    if (game) {
        game->TouchUp();
        DrawBoard();
        DrawTouch();
    }
}

bool MyBoard::touchBegan(engine::Touch* touch) {
    // One flow is dragged at a time, as in the model; a second finger must not move the first one's
    // touch point either.
    if (!touchEnabled || !game || dragTouchId_ != kNoTouch)
        return false;
    touchPoint = touch->getLocation();
    lastSquare = -1;
    bool claimed = false;
    if (MySquareDraw* square = GetSquare(FromTop(touchPoint)); square && game->TouchDown(square->square)) {
        DrawBoard();
        claimed = true;
        dragTouchId_ = touch->getId();
    }
    DrawTouch();
    return claimed;
}

void MyBoard::touchMoved(engine::Touch* touch) {
    if (!game)
        return;
    touchPoint = touch->getLocation();
    const MySquareDraw* under = GetSquare(FromTop(touchPoint));
    int square = under ? under->square : -1;

    const MyPath* current = game->currentPath;
    if (!game->editorMode && current && squareSize > 0) {
        if (const MySquareDraw* end = SquareDrawOf(current->targetEnd)) {
            if (touchPoint.distance(end->centre) / squareSize <= kSnapToEnd)
                square = current->targetEnd;
        }
    }

    if (square != -1 && square != lastSquare) {
        game->TouchMove(square);
        lastSquare = square;
        DrawBoard();
        current = game->currentPath;
        if (!game->editorMode && current && current->targetEnd == square && current->IsComplete())
            DrawPath(*current, true);
        Report(0);
    }
    DrawTouch();
}

void MyBoard::touchEnded(engine::Touch* touch) {
    if (!game) {
        dragTouchId_ = kNoTouch;
        return;
    }
    if (game->editorMode && game->currentPath && IsTouchOutsideTouchRect(touch->getLocation()))
        Report(2);
    FinishDrag();
}

void MyBoard::touchCancelled(engine::Touch*) {
    // The system took the finger away (a call, the window losing focus). Left open, the drag would keep
    // the finger circle on the board, the crossed flows' marks pending and the move uncounted until
    // some later touch; so it ends as a lift where the finger last was. It is no drop outside the
    // board, whatever the last position: the finger did not let go there.
    if (game)
        FinishDrag();
    else
        dragTouchId_ = kNoTouch;
}

void MyBoard::FinishDrag() {
    dragTouchId_ = kNoTouch;
    game->TouchUp();
    DrawBoard();
    DrawTouch();
    Report(1);
}

bool MyBoard::IsTouchOutsideTouchRect(engine::Vec2 viewPoint) const {
    return !touchRect.containsPoint(FromTop(viewPoint));
}

void MyBoard::Report(int code) {
    if (!target || !callback)
        return;
    // The owner may answer by laying the board out again; keep it alive until the call returns.
    engine::Ptr<MyBoard> keep(this);
    int value = code;
    callback(this, &value);
}
