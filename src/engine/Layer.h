#pragma once

#include "engine/BackKeyDelegate.h"
#include "engine/Node.h"
#include "engine/TouchDelegate.h"

namespace engine {

// A window-sized container that can take targeted touches and the back key while on the stage.
class Layer : public Node, public TouchDelegate, public BackKeyDelegate {
public:
    static Ptr<Layer> create();
    Layer();

    // Touches are registered on entering the stage and unregistered on leaving it.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return touchPriority_; }
    void setSwallowsTouches(bool swallows);
    bool isSwallowsTouches() const { return swallowsTouches_; }

    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return keypadEnabled_; }

    // The default claims nothing.
    bool touchBegan(Touch* touch) override;
    void keyBackClicked() override {}

    void onEnter() override;
    void onExit() override;

private:
    void registerTouch();
    void unregisterTouch();

    bool touchEnabled_ = false;
    int touchPriority_ = 0;
    bool swallowsTouches_ = false;
    bool keypadEnabled_ = false;
};

} // namespace engine
