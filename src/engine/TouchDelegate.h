#pragma once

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
};

} // namespace engine
