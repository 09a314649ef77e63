#include "widgets/MyScrollView.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

using engine::Ptr;

Ptr<MyScrollView> MyScrollView::create() {
    return engine::make<MyScrollView>();
}

MyScrollView::MyScrollView() : engine::ScrollView(engine::Size(200, 200), nullptr) {}

// The engine view's own stage steps would register it a second time, at its default priority;
// only the node's are run, so that leaving the stage still reaches the children.
void MyScrollView::onEnter() {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
    engine::Node::onEnter();
}

void MyScrollView::onExit() {
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    engine::Node::onExit();
}

void MyScrollView::touchEnded(engine::Touch* touch) {
    engine::ScrollView::touchEnded(touch);
    stopSettling();
}

void MyScrollView::touchCancelled(engine::Touch* touch) {
    engine::ScrollView::touchCancelled(touch);
    stopSettling();
}

// Neither the coasting after a release nor the return into bounds that follows it happen here: the
// panels want the text to stay exactly where the finger put it.
void MyScrollView::stopSettling() {
    unscheduleAllSelectors();
    getContainer()->stopAllActions();
}
