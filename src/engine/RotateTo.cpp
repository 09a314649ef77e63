/*
 * Works out the turn at start and leaves the motion to RotateBy::update.
 */
#include "engine/RotateTo.h"

#include <cmath>

namespace engine {

Ptr<RotateTo> RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}

void RotateTo::startWithTarget(Node* target) {
    RotateBy::startWithTarget(target);
    // The remainder lies within -180 to 180: from 350 to 10, -340 becomes 20.
    float diff = std::remainder(end_ - start_, 360.0f);
    delta_ = diff;
}

Ptr<Action> RotateTo::clone() const {
    return create(getDuration(), end_);
}

} // namespace engine
