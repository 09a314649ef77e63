#pragma once

#include "engine/sdl/MouseFinger.h"

#include <SDL.h>

#include <map>

// Turns the page's SDL events into what the game understands. Each finger on a touch screen is a
// touch of its own, so the game's multitouch rules hold as on a phone; the mouse is one more finger
// (the mouse events SDL makes up from touches are left out, or every touch would come twice).
// Escape and Backspace are the back key, a new canvas size is a surface change (a rotation), and a
// hidden tab sends the game to the background.
class WebEvents {
public:
    struct Listener {
        virtual ~Listener() = default;
        virtual void surfaceResized(int pixelWidth, int pixelHeight) = 0;
        virtual void wentToBackground() = 0;
        virtual void cameToForeground() = 0;
    };

    WebEvents(SDL_Window* window, SDL_Renderer* renderer, Listener& listener);

    void handle(const SDL_Event& event);
    bool isInBackground() const { return background_; }

private:
    void handleFinger(const SDL_TouchFingerEvent& e);
    void handleWindow(const SDL_WindowEvent& e);
    void handleKey(const SDL_KeyboardEvent& e);
    void setBackground(bool background);
    void cancelTouches();
    // A finger's place, a fraction of the canvas (y down), to view pixels.
    void fractionToView(float fx, float fy, float& vx, float& vy) const;

    SDL_Renderer* renderer_;
    Listener& listener_;
    engine::sdl::MouseFinger mouse_;
    // SDL's finger ids to the game's touch ids, which start after the mouse's.
    std::map<SDL_FingerID, int> fingers_;
    int nextTouchId_ = 1;
    bool background_ = false;
};
