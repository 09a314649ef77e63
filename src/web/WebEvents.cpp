/*
 * Translates SDL events into touches, back-key presses and surface or background notices, with
 * handle sorting each event by type. Mouse events go to mouse_, while screen fingers are tracked
 * in fingers_, which links a finger's down, motion and up to one touch id. Hiding the page cancels
 * the touches in progress first and only then tells the listener.
 */
#include "WebEvents.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace {

engine::TouchDispatcher& touches() {
    return engine::Director::instance().getTouchDispatcher();
}

} // namespace

WebEvents::WebEvents(SDL_Window* window, SDL_Renderer* renderer, Listener& listener)
    : renderer_(renderer), listener_(listener),
      mouse_(window, renderer, engine::sdl::MouseFinger::TouchCopies::Ignore) {}

void WebEvents::fractionToView(float fx, float fy, float& vx, float& vy) const {
    int pw = 1, ph = 1;
    SDL_GetRendererOutputSize(renderer_, &pw, &ph);
    vx = fx * static_cast<float>(pw);
    // SDL measures y down from the top and the view measures it up from the bottom. On an 800 by
    // 600 output, a finger at (0.25, 0.25) lands at (200, 450).
    vy = static_cast<float>(ph) * (1.0f - fy);
}

void WebEvents::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
        mouse_.handle(event);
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

void WebEvents::handleFinger(const SDL_TouchFingerEvent& e) {
    float x = 0, y = 0;
    fractionToView(e.x, e.y, x, y);
    auto finger = fingers_.find(e.fingerId);
    if (e.type == SDL_FINGERDOWN) {
        // A finger whose lift never came would leave its touch claimed, and the board deaf to others.
        if (finger != fingers_.end())
            touches().touchCancelled(finger->second, engine::Vec2(x, y));
        // Ids only count up, so a new touch is not mistaken for an earlier one even when SDL
        // reuses a finger id.
        const int id = nextTouchId_++;
        fingers_[e.fingerId] = id;
        touches().touchBegan(id, engine::Vec2(x, y));
        return;
    }
    // After cancelTouches has emptied the map, a finger still on the glass keeps sending events;
    // they are dropped until it goes down again.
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
    // A held key repeats its down event; only the first press counts as back.
    if ((key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) && !e.repeat)
        engine::Director::instance().sendBackKey();
}

void WebEvents::handleWindow(const SDL_WindowEvent& e) {
    switch (e.event) {
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED: {
        int pw = 0, ph = 0;
        // The size is asked of the renderer because the event carries window units, which can
        // differ from pixels.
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
    mouse_.cancel();
    // A cancelled finger's last place is not kept; the game only needs to know it is gone.
    for (const auto& [finger, id] : fingers_)
        touches().touchCancelled(id, engine::Vec2(0, 0));
    fingers_.clear();
}

void WebEvents::setBackground(bool background) {
    if (background == background_)
        return;
    // Set before the call, so isInBackground already gives the new state inside the listener.
    background_ = background;
    if (background)
        listener_.wentToBackground();
    else
        listener_.cameToForeground();
}
