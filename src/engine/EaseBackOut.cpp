/*
 * Eases progress along a cubic that passes 1 before settling there; copies and reverses rewrap the
 * inner action.
 */
#include "engine/EaseBackOut.h"

namespace engine {

namespace {
// Gives an overshoot of about 10 %.
constexpr float kOvershoot = 1.70158f;
} // namespace

Ptr<EaseBackOut> EaseBackOut::create(ActionInterval* inner) {
    return make<EaseBackOut>(inner);
}

void EaseBackOut::update(float t) {
    float u = t - 1;
    // At t 0.5, u is -0.5 and the inner action gets about 1.088, so it must accept progress above
    // 1.
    inner_->update(u * u * ((kOvershoot + 1) * u + kOvershoot) + 1);
}

Ptr<Action> EaseBackOut::clone() const {
    return create(cloneInner());
}

Ptr<Action> EaseBackOut::reverse() const {
    Ptr<ActionInterval> r = reverseInner();
    return r ? Ptr<Action>(create(r)) : nullptr;
}

} // namespace engine
