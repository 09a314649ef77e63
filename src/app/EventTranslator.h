#pragma once

#include "engine/sdl/MouseFinger.h"

#include <SDL.h>

// Turns SDL events into what the game understands: the left mouse button is the finger, Escape and
// Backspace are the back key, F11 and Alt+Enter switch full screen, a new drawable size is a surface
// change, and minimising or losing focus sends the game to the background.
class EventTranslator {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void quitRequested() = 0;
        virtual void toggleFullscreen() = 0;
        virtual void surfaceResized(int pixelWidth, int pixelHeight) = 0;
        virtual void wentToBackground() = 0;
        virtual void cameToForeground() = 0;
    };

    EventTranslator(SDL_Window* window, SDL_Renderer* renderer, Listener& listener);

    void handle(const SDL_Event& event);
    bool isInBackground() const { return background_; }

private:
    void handleWindow(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void setBackground(bool background);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Listener& listener_;
    engine::sdl::MouseFinger mouse_;
    bool background_ = false;
};
