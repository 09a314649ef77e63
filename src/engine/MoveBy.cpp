/*
 * Places the target at its starting position plus a fraction of the offset.
 */
#include "engine/MoveBy.h"

#include "engine/Node.h"

namespace engine {

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}

MoveBy::MoveBy(float duration, Vec2 delta) : ActionInterval(duration), delta_(delta) {}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveBy::update(float t) {
    if (target_) {
        // Computed from the start each time, so rounding does not add up: from x 10 with offset
        // 100, t = 0.25 gives 35.
        target_->setPosition(start_ + delta_ * t);
    }
}

Ptr<Action> MoveBy::clone() const {
    return create(getDuration(), delta_);
}

Ptr<Action> MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

} // namespace engine
