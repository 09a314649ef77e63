/*
 * Declares a power-curve wrapper that holds its exponent beside the inner action.
 */
#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts slowly: progress t becomes t^rate.
class EaseIn : public ActionEase {
public:
    static Ptr<EaseIn> create(ActionInterval* inner, float rate);
    EaseIn(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float getRate() const { return rate_; }

private:
    // Must not be 0, since reverse divides by it; 1 leaves progress unchanged.
    float rate_;
};

} // namespace engine
