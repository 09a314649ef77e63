#include "EventTranslator.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/WindowPoints.h"

namespace {

constexpr int kMouseTouchId = 0;

engine::TouchDispatcher& touches() {
    return engine::Director::instance().getTouchDispatcher();
}

} // namespace

EventTranslator::EventTranslator(SDL_Window* window, SDL_Renderer* renderer, Listener& listener)
    : window_(window), renderer_(renderer), listener_(listener) {}

void EventTranslator::toView(int x, int y, float& vx, float& vy) const {
    const engine::Vec2 view = engine::sdl::WindowPoints::toView(window_, renderer_, x, y);
    vx = view.x;
    vy = view.y;
}

void EventTranslator::handle(const SDL_Event& event) {
    float x = 0, y = 0;
    switch (event.type) {
    case SDL_QUIT:
        listener_.quitRequested();
        break;
    case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT && !fingerDown_) {
            toView(event.button.x, event.button.y, x, y);
            fingerDown_ = true;
            lastX_ = x;
            lastY_ = y;
            touches().touchBegan(kMouseTouchId, engine::Vec2(x, y));
        }
        break;
    case SDL_MOUSEWHEEL: {
        toView(event.wheel.mouseX, event.wheel.mouseY, x, y);
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        touches().scrollWheel(engine::Vec2(x, y), engine::Vec2(event.wheel.preciseX * flip, event.wheel.preciseY * flip));
        break;
    }
    case SDL_MOUSEMOTION:
        if (fingerDown_) {
            toView(event.motion.x, event.motion.y, x, y);
            lastX_ = x;
            lastY_ = y;
            // A release can be lost (let go outside the window, a grab taken by the desktop). Moving
            // with the button up means the finger has been lifted: end the touch there, or the
            // pointer would go on drawing and the next click would be ignored.
            if ((event.motion.state & SDL_BUTTON_LMASK) == 0) {
                fingerDown_ = false;
                touches().touchEnded(kMouseTouchId, engine::Vec2(x, y));
            } else {
                touches().touchMoved(kMouseTouchId, engine::Vec2(x, y));
            }
        }
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT && fingerDown_) {
            toView(event.button.x, event.button.y, x, y);
            fingerDown_ = false;
            touches().touchEnded(kMouseTouchId, engine::Vec2(x, y));
        }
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

void EventTranslator::handleKey(const SDL_KeyboardEvent& e) {
    SDL_Keycode key = e.keysym.sym;
    bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        if (!e.repeat)
            listener_.toggleFullscreen();
    } else if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
        if (!e.repeat)
            engine::Director::instance().sendBackKey();
    }
}

void EventTranslator::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int pw = 0, ph = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        listener_.surfaceResized(pw, ph);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        cancelTouch();
        setBackground(true);
        break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        if (!(SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED))
            setBackground(false);
        break;
    default:
        break;
    }
}

void EventTranslator::cancelTouch() {
    if (!fingerDown_)
        return;
    fingerDown_ = false;
    touches().touchCancelled(kMouseTouchId, engine::Vec2(lastX_, lastY_));
}

void EventTranslator::setBackground(bool background) {
    if (background == background_)
        return;
    background_ = background;
    if (background)
        listener_.wentToBackground();
    else
        listener_.cameToForeground();
}
