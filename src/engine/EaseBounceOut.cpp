/*
 * Maps progress onto a bouncing curve and feeds it to the inner action; the reverse bounces too,
 * around the reversed inner action.
 */
#include "engine/EaseBounceOut.h"

namespace engine {

Ptr<EaseBounceOut> EaseBounceOut::create(ActionInterval* inner) {
    return make<EaseBounceOut>(inner);
}

float EaseBounceOut::bounce(float t) {
    // Four parabolas of one curvature: the fall, then bounces of height 1/4, 1/16 and 1/64.
    constexpr float k = 7.5625f;
    if (t < 1 / 2.75f) {
        return k * t * t;
    }
    // Each later branch recentres t on its parabola's lowest point: here 0.75, climbing back to 1
    // at t = 2 / 2.75.
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return k * t * t + 0.984375f;
}

void EaseBounceOut::update(float t) {
    // Pins the end to exactly 1, free of float rounding.
    inner_->update(t >= 1 ? 1 : bounce(t));
}

Ptr<Action> EaseBounceOut::clone() const {
    return create(cloneInner());
}

Ptr<Action> EaseBounceOut::reverse() const {
    Ptr<ActionInterval> r = reverseInner();
    return r ? Ptr<Action>(create(r)) : nullptr;
}

} // namespace engine
