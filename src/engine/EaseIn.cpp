/*
 * Raises progress to a power before passing it to the inner action.
 */
#include "engine/EaseIn.h"

#include <cmath>

namespace engine {

Ptr<EaseIn> EaseIn::create(ActionInterval* inner, float rate) {
    return make<EaseIn>(inner, rate);
}

void EaseIn::update(float t) {
    inner_->update(std::pow(t, rate_));
}

Ptr<Action> EaseIn::clone() const {
    return create(cloneInner(), rate_);
}

// The reverse inverts the exponent: rate 2 becomes 0.5.
Ptr<Action> EaseIn::reverse() const {
    Ptr<ActionInterval> r = reverseInner();
    return r ? Ptr<Action>(create(r, 1 / rate_)) : nullptr;
}

} // namespace engine
