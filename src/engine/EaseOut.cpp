/*
 * Passes the inner action progress raised to the inverse of the rate.
 */
#include "engine/EaseOut.h"

#include <cmath>

namespace engine {

Ptr<EaseOut> EaseOut::create(ActionInterval* inner, float rate) {
    return make<EaseOut>(inner, rate);
}

void EaseOut::update(float t) {
    // With rate 2, t 0.25 becomes 0.5, so the early part runs fast.
    inner_->update(std::pow(t, 1 / rate_));
}

Ptr<Action> EaseOut::clone() const {
    return create(cloneInner(), rate_);
}

Ptr<Action> EaseOut::reverse() const {
    Ptr<ActionInterval> r = reverseInner();
    return r ? Ptr<Action>(create(r, 1 / rate_)) : nullptr;
}

} // namespace engine
