#include "engine/EaseInOut.h"

#include <cmath>

namespace engine {

Ptr<EaseInOut> EaseInOut::create(ActionInterval* inner, float rate) {
    return make<EaseInOut>(inner, rate);
}

void EaseInOut::update(float t) {
    float u = t * 2;
    if (u < 1) {
        inner_->update(0.5f * std::pow(u, rate_));
    } else {
        inner_->update(1.0f - 0.5f * std::pow(2 - u, rate_));
    }
}

Ptr<Action> EaseInOut::clone() const {
    return create(cloneInner(), rate_);
}

Ptr<Action> EaseInOut::reverse() const {
    Ptr<ActionInterval> r = reverseInner();
    // The curve is symmetric in time, so running it backwards keeps the rate.
    return r ? Ptr<Action>(create(r, rate_)) : nullptr;
}

} // namespace engine
