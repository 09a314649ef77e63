/*
 * Turns a node by an angle relative to the rotation it has when the action starts.
 */
#include "engine/RotateBy.h"

#include "engine/Node.h"

namespace engine {

Ptr<RotateBy> RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
}

void RotateBy::update(float t) {
    if (target_) {
        // Computed from the start angle each time, so rounding does not add up: from 30 by 90, t
        // 0.5 sets 75.
        target_->setRotation(start_ + delta_ * t);
    }
}

Ptr<Action> RotateBy::clone() const {
    return create(getDuration(), delta_);
}

Ptr<Action> RotateBy::reverse() const {
    return create(getDuration(), -delta_);
}

} // namespace engine
