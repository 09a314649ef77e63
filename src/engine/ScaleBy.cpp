/*
 * Turns scale factors into end values at start, then lets ScaleTo do the interpolation.
 */
#include "engine/ScaleBy.h"

namespace engine {

Ptr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return make<ScaleBy>(duration, factor, factor);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float fx, float fy) {
    return make<ScaleBy>(duration, fx, fy);
}

ScaleBy::ScaleBy(float duration, float fx, float fy)
    : ScaleTo(duration, fx, fy), factorX_(fx), factorY_(fy) {}

void ScaleBy::startWithTarget(Node* target) {
    // The base call must come first, as it reads the start scale: 1.5 with factor 2 ends at 3.
    ScaleTo::startWithTarget(target);
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

Ptr<Action> ScaleBy::clone() const {
    return create(getDuration(), factorX_, factorY_);
}

Ptr<Action> ScaleBy::reverse() const {
    // A zero factor has no inverse, so such an action cannot be reversed.
    if (factorX_ == 0 || factorY_ == 0) {
        return nullptr;
    }
    return create(getDuration(), 1 / factorX_, 1 / factorY_);
}

} // namespace engine
