#pragma once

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
    // Window coordinates (y down, in window points) to view coordinates (y up, in pixels).
    void toView(int x, int y, float& vx, float& vy) const;
    void handleWindow(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void setBackground(bool background);
    void cancelTouch();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    Listener& listener_;
    bool fingerDown_ = false;
    bool background_ = false;
    float lastX_ = 0, lastY_ = 0;
};
