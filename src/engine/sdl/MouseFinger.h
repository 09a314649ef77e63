#pragma once

#include "engine/Vec2.h"

#include <SDL.h>

namespace engine::sdl {

// The mouse as one finger of the game: the left button goes down, drags and lifts as the touch with
// id 0, and the wheel scrolls where the pointer is. The desktop program and the page share it.
class MouseFinger {
public:
    static constexpr int kTouchId = 0;

    // Where fingers are handled as touches of their own, the mouse events SDL makes up from them
    // must be left out, or every touch would come twice.
    enum class TouchCopies { Follow, Ignore };

    MouseFinger(SDL_Window* window, SDL_Renderer* renderer, TouchCopies copies);

    // Handles a mouse button, motion or wheel event; other events are left alone.
    void handle(const SDL_Event& event);
    // Ends a pressed button's touch as cancelled (the window lost the pointer's owner).
    void cancel();
    bool isDown() const { return down_; }

private:
    bool isTouchCopy(Uint32 which) const;
    Vec2 toView(int x, int y) const;
    void press(const SDL_MouseButtonEvent& e);
    void move(const SDL_MouseMotionEvent& e);
    void release(const SDL_MouseButtonEvent& e);
    void scroll(const SDL_MouseWheelEvent& e);

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    TouchCopies copies_;
    bool down_ = false;
    Vec2 last_;
};

} // namespace engine::sdl
