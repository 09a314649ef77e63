/*
 * Slides the content containers of two scenes sideways by the same distance, time and easing, so
 * they move as one strip. The outgoing scene's other two containers are hidden at the start, and
 * the transition finishes when the outgoing slide ends, or after a plain delay if there is nothing
 * to slide.
 */
#include "frame/PushInTransition.h"

#include "engine/CallFunc.h"
#include "engine/DelayTime.h"
#include "engine/Director.h"
#include "engine/EaseOut.h"
#include "engine/MoveBy.h"
#include "engine/Sequence.h"

engine::Ptr<PushInTransition> PushInTransition::create(float duration, engine::Scene* incoming,
                                                       bool forward) {
    return engine::make<PushInTransition>(duration, incoming, forward);
}

PushInTransition::PushInTransition(float duration, engine::Scene* incoming, bool forward)
    : TransitionScene(duration, incoming), forward_(forward) {
    setIncomingOnTop(false);
}

// Both levels are checked, so a scene without children or a root with too few gives null and the
// callers skip that container.
engine::Node* PushInTransition::rootChild(engine::Scene* scene, std::size_t index) {
    if (scene == nullptr || scene->getChildrenCount() == 0) {
        return nullptr;
    }
    engine::Node* root = scene->getChildren()[0];
    return index < root->getChildrenCount() ? root->getChildren()[index].get() : nullptr;
}

void PushInTransition::onEnter() {
    TransitionScene::onEnter();
    float distance = engine::Director::instance().getWinSize().width - 0.5f;
    engine::Scene* out = getOutScene();
    engine::Scene* in = getInScene();
    // Containers 0 and 2 are the outgoing background and overlay; left visible, they would stand
    // still over the incoming screen.
    for (std::size_t hidden : {std::size_t(0), std::size_t(2)}) {
        if (engine::Node* node = rootChild(out, hidden)) {
            node->setVisible(false);
        }
    }
    // Forward with a width of 1000 gives by = (-999.5, 0): the incoming content starts at 999.5
    // and ends at 0, while the outgoing one moves 999.5 to the left.
    engine::Vec2 by(forward_ ? -distance : distance, 0);
    if (engine::Node* incomingContent = rootChild(in, 1)) {
        incomingContent->setPosition(-by);
        incomingContent->runAction(engine::EaseOut::create(engine::MoveBy::create(getDuration(), by), 2.0f));
    }
    // The outgoing content carries the end of the transition; the action lives on a node of the
    // outgoing scene, which this transition keeps alive until it finishes.
    auto finishing = engine::CallFunc::create([this] { finish(); });
    if (engine::Node* outgoingContent = rootChild(out, 1)) {
        outgoingContent->runAction(engine::Sequence::create(
            {engine::EaseOut::create(engine::MoveBy::create(getDuration(), by), 2.0f), finishing}));
    } else {
        // With no outgoing content to carry the ending, the transition waits out the same duration
        // itself, so finish is still called.
        runAction(engine::Sequence::create({engine::DelayTime::create(getDuration()), finishing}));
    }
}
