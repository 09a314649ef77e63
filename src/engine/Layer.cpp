/*
 * Ties a node's touch and back key registrations to its time on the stage. The setters record what
 * is wanted and act on the Director at once only while the layer is running; otherwise onEnter
 * picks the flags up, and onExit withdraws whatever they say is registered.
 */
#include "engine/Layer.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

namespace engine {

Ptr<Layer> Layer::create() {
    return make<Layer>();
}

Layer::Layer() {
    setIgnoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(Director::instance().getWinSize());
}

void Layer::registerTouch() {
    Director::instance().getTouchDispatcher().addTargetedDelegate(this, touchPriority_, swallowsTouches_);
}

void Layer::unregisterTouch() {
    Director::instance().getTouchDispatcher().removeDelegate(this);
}

void Layer::setTouchEnabled(bool enabled) {
    // Without this check, enabling twice on the stage would register the delegate twice in a row.
    if (enabled == touchEnabled_) {
        return;
    }
    touchEnabled_ = enabled;
    if (isRunning()) {
        enabled ? registerTouch() : unregisterTouch();
    }
}

void Layer::setTouchPriority(int priority) {
    touchPriority_ = priority;
    // The dispatcher is given the priority at registration, so a change on the stage has to be
    // passed on by registering again.
    if (touchEnabled_ && isRunning()) {
        registerTouch();
    }
}

void Layer::setSwallowsTouches(bool swallows) {
    swallowsTouches_ = swallows;
    if (touchEnabled_ && isRunning()) {
        registerTouch();
    }
}

void Layer::setKeypadEnabled(bool enabled) {
    if (enabled == keypadEnabled_) {
        return;
    }
    keypadEnabled_ = enabled;
    if (isRunning()) {
        if (enabled) {
            Director::instance().addBackKeyDelegate(this);
        } else {
            Director::instance().removeBackKeyDelegate(this);
        }
    }
}

bool Layer::touchBegan(Touch*) {
    return false;
}

void Layer::onEnter() {
    // The layer registers before its children do, so controls inside it are offered a touch first
    // among equal priorities.
    if (touchEnabled_) {
        registerTouch();
    }
    Node::onEnter();
    // Unlike touches, the back key is taken after the children have entered, so their delegates
    // are added before this one.
    if (keypadEnabled_) {
        Director::instance().addBackKeyDelegate(this);
    }
}

void Layer::onExit() {
    if (touchEnabled_) {
        unregisterTouch();
    }
    if (keypadEnabled_) {
        Director::instance().removeBackKeyDelegate(this);
    }
    Node::onExit();
}

} // namespace engine
