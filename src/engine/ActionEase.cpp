/*
 * Start, stop and progress pass on to the wrapped action, whose own clock never advances because
 * only update() reaches it.
 */
#include "engine/ActionEase.h"

namespace engine {

ActionEase::ActionEase(ActionInterval* inner) : ActionInterval(inner->getDuration()), inner_(inner) {}

void ActionEase::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void ActionEase::stop() {
    inner_->stop();
    ActionInterval::stop();
}

void ActionEase::update(float t) {
    inner_->update(t);
}

} // namespace engine
