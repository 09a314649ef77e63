#include "MouseFinger.h"

#include "WindowPoints.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine::sdl {

namespace {

TouchDispatcher& touches() {
    return Director::instance().getTouchDispatcher();
}

} // namespace

MouseFinger::MouseFinger(SDL_Window* window, SDL_Renderer* renderer, TouchCopies copies)
    : window_(window), renderer_(renderer), copies_(copies) {}

void MouseFinger::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        press(event.button);
        break;
    case SDL_MOUSEMOTION:
        move(event.motion);
        break;
    case SDL_MOUSEBUTTONUP:
        release(event.button);
        break;
    case SDL_MOUSEWHEEL:
        scroll(event.wheel);
        break;
    default:
        break;
    }
}

void MouseFinger::cancel() {
    if (!down_)
        return;
    down_ = false;
    touches().touchCancelled(kTouchId, last_);
}

bool MouseFinger::isTouchCopy(Uint32 which) const {
    return copies_ == TouchCopies::Ignore && which == SDL_TOUCH_MOUSEID;
}

Vec2 MouseFinger::toView(int x, int y) const {
    return WindowPoints::toView(window_, renderer_, x, y);
}

void MouseFinger::press(const SDL_MouseButtonEvent& e) {
    if (isTouchCopy(e.which) || e.button != SDL_BUTTON_LEFT || down_)
        return;
    down_ = true;
    last_ = toView(e.x, e.y);
    touches().touchBegan(kTouchId, last_);
}

void MouseFinger::move(const SDL_MouseMotionEvent& e) {
    if (isTouchCopy(e.which) || !down_)
        return;
    last_ = toView(e.x, e.y);
    // A release can be lost (let go outside the window or the canvas, a grab taken by the desktop).
    // Moving with the button up means the finger has been lifted: end the touch there, or the
    // pointer would go on drawing and the next click would be ignored.
    if ((e.state & SDL_BUTTON_LMASK) == 0) {
        down_ = false;
        touches().touchEnded(kTouchId, last_);
    } else {
        touches().touchMoved(kTouchId, last_);
    }
}

void MouseFinger::release(const SDL_MouseButtonEvent& e) {
    if (isTouchCopy(e.which) || e.button != SDL_BUTTON_LEFT || !down_)
        return;
    down_ = false;
    last_ = toView(e.x, e.y);
    touches().touchEnded(kTouchId, last_);
}

void MouseFinger::scroll(const SDL_MouseWheelEvent& e) {
    if (isTouchCopy(e.which))
        return;
    const float flip = e.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
    touches().scrollWheel(toView(e.mouseX, e.mouseY), Vec2(e.preciseX * flip, e.preciseY * flip));
}

} // namespace engine::sdl
