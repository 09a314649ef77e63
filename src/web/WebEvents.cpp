#include "WebEvents.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/WindowPoints.h"

namespace {

constexpr int kMouseTouchId = 0;

engine::TouchDispatcher& touches() {
    return engine::Director::instance().getTouchDispatcher();
}

} // namespace

WebEvents::WebEvents(SDL_Window* window, SDL_Renderer* renderer, Listener& listener)
    : window_(window), renderer_(renderer), listener_(listener) {}

void WebEvents::pointToView(int x, int y, float& vx, float& vy) const {
    const engine::Vec2 view = engine::sdl::WindowPoints::toView(window_, renderer_, x, y);
    vx = view.x;
    vy = view.y;
}

void WebEvents::fractionToView(float fx, float fy, float& vx, float& vy) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    vx = fx * static_cast<float>(pw);
    vy = static_cast<float>(ph) * (1.0f - fy);
}

void WebEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        handleMouse(event);
        break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
        handleFinger(event.tfinger);
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    default:
        break;
    }
}

void WebEvents::handleMouse(const SDL_Event& event) {
    float x = 0, y = 0;
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_)
            return;
        pointToView(event.button.x, event.button.y, x, y);
        mouseDown_ = true;
        touches().touchBegan(kMouseTouchId, engine::Vec2(x, y));
        break;
    case SDL_MOUSEMOTION:
        if (event.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_)
            return;
        pointToView(event.motion.x, event.motion.y, x, y);
        // A release outside the canvas never reaches it: moving with the button up ends the touch.
        if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
            mouseDown_ = false;
            touches().touchEnded(kMouseTouchId, engine::Vec2(x, y));
        } else {
            touches().touchMoved(kMouseTouchId, engine::Vec2(x, y));
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_)
            return;
        pointToView(event.button.x, event.button.y, x, y);
        mouseDown_ = false;
        touches().touchEnded(kMouseTouchId, engine::Vec2(x, y));
        break;
    case SDL_MOUSEWHEEL:
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        pointToView(event.wheel.mouseX, event.wheel.mouseY, x, y);
        touches().scrollWheel(engine::Vec2(x, y), engine::Vec2(event.wheel.preciseX, event.wheel.preciseY));
        break;
    default:
        break;
    }
    mouseX_ = x;
    mouseY_ = y;
}

void WebEvents::handleFinger(const SDL_TouchFingerEvent& e) {
    float x = 0, y = 0;
    fractionToView(e.x, e.y, x, y);
    auto finger = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A finger whose lift never came would leave its touch claimed, and the board deaf to others.
        if (finger != fingers_.end())
            touches().touchCancelled(finger->second, engine::Vec2(x, y));
        const int id = nextTouchId_++;
        fingers_[e.fingerId] = id;
        touches().touchBegan(id, engine::Vec2(x, y));
        return;
    }
    if (finger == fingers_.end())
        return;
    if (e.type == SDL_FINGERMOTION) {
        touches().touchMoved(finger->second, engine::Vec2(x, y));
        return;
    }
    touches().touchEnded(finger->second, engine::Vec2(x, y));
    fingers_.erase(finger);
}

void WebEvents::handleKey(const SDL_KeyboardEvent& e) {
    const SDL_Keycode key = e.keysym.sym;
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !e.repeat)
        engine::Director::instance().sendBackKey();
}

void WebEvents::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        listener_.surfaceResized(pw, ph);
        break;
    }
    // Only a hidden tab: a page keeps drawing while another window has the focus.
    case SDL_WINDOWEVENT_HIDDEN:
        cancelTouches();
        setBackground(true);
        break;
    case SDL_WINDOWEVENT_SHOWN:
        setBackground(false);
        break;
    default:
        break;
    }
}

void WebEvents::cancelTouches() {
    if (mouseDown_) {
        mouseDown_ = false;
        touches().touchCancelled(kMouseTouchId, engine::Vec2(mouseX_, mouseY_));
    }
    // A cancelled finger's last place is not kept; the game only needs to know it is gone.
    for (const auto& [finger, id] : fingers_)
        touches().touchCancelled(id, engine::Vec2(0, 0));
    fingers_.clear();
}

void WebEvents::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    if (background)
        listener_.wentToBackground();
    else
        listener_.cameToForeground();
}
