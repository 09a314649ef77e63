/*
 * Sorts each SDL event by type: quit, key presses and window changes are handled here, and
 * everything else goes to mouse_. Results reach the listener, except the back key, which goes
 * straight to the Director. background_ remembers the last state announced, so overlapping window
 * events are reported once.
 */
#include "EventTranslator.h"

#include "engine/Director.h"

EventTranslator::EventTranslator(SDL_Window* window, SDL_Renderer* renderer, Listener& listener)
    : window_(window), renderer_(renderer), listener_(listener),
      mouse_(window, renderer, engine::sdl::MouseFinger::TouchCopies::Follow) {}

void EventTranslator::handle(const SDL_Event& event) {
    switch (event.type) {
    case SDL_QUIT:
        listener_.quitRequested();
        break;
    case SDL_KEYDOWN:
        handleKey(event.key);
        break;
    case SDL_WINDOWEVENT:
        handleWindow(event.window);
        break;
    default:
        mouse_.handle(event);
        break;
    }
}

void EventTranslator::handleKey(const SDL_KeyboardEvent& e) {
    SDL_Keycode key = e.keysym.sym;
    bool alt = (e.keysym.mod & KMOD_ALT) != 0;
    if (key == SDLK_F11 || (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER))) {
        // Holding the key down repeats SDL_KEYDOWN; without this test full screen would flip back
        // and forth.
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
        // Asks the renderer because the event carries window units, which differ from pixels on
        // high-density displays.
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        listener_.surfaceResized(pw, ph);
        break;
    }
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_FOCUS_LOST:
        // The touch is cancelled before the listener hears of the background.
        mouse_.cancel();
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

void EventTranslator::setBackground(bool background) {
    // Minimising can bring both MINIMIZED and FOCUS_LOST; the second one stops here.
    if (background == background_)
        return;
    background_ = background;
    if (background)
        listener_.wentToBackground();
    else
        listener_.cameToForeground();
}
