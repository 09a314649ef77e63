/*
 * Moves a node's scale in a straight line from its value at start to the end values, each axis on
 * its own.
 */
#include "engine/ScaleTo.h"

#include "engine/Node.h"

namespace engine {

Ptr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}

Ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy) {
    return make<ScaleTo>(duration, sx, sy);
}

ScaleTo::ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at start and not at construction, so earlier changes to the scale count.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (target_) {
        // From 1 to 3, t 0.25 sets 1.5.
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

Ptr<Action> ScaleTo::clone() const {
    return create(getDuration(), endX_, endY_);
}

} // namespace engine
