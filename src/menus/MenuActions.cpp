/*
 * Puts a node into its starting state at once and leaves the rest to a delayed action, so SlideIn
 * must be called when the node already stands at its final place.
 */
#include "menus/MenuActions.h"

#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/MoveBy.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"

void MenuActions::GrowIn(engine::Node* node, float delay, float scale) {
    node->setScale(0);
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay).get(),
         engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, scale).get()).get()}));
}

void MenuActions::SlideIn(engine::Node* node, float delay, float distance) {
    // A node meant for x = 300 with a distance of 1000 waits at 1300.
    node->setPositionX(node->getPositionX() + distance);
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(delay).get(),
         engine::EaseBackOut::create(engine::MoveBy::create(0.4f, engine::Vec2(-distance, 0)).get()).get()}));
}
