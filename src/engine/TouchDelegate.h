#pragma once

#include "engine/Vec2.h"

namespace engine {

class Touch;

// Receiver of targeted touches: claims a touch by returning true from touchBegan, then receives the
// rest of that touch.
class TouchDelegate {
public:
    virtual ~TouchDelegate() = default;
    virtual bool touchBegan(Touch* touch) = 0;
    virtual void touchMoved(Touch*) {}
    virtual void touchEnded(Touch*) {}
    virtual void touchCancelled(Touch*) {}
    // A mouse wheel turned with the pointer at location (view pixels); delta is in notches, x to
    // the right and y away from the player. True when the delegate scrolled: nobody else is offered it.
    virtual bool scrollWheel(Vec2 /*location*/, Vec2 /*delta*/) { return false; }
};

} // namespace engine
