/*
 * Declares a wrapper whose curve is the inverse of EaseIn's at the same rate.
 */
#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Ends slowly: progress t becomes t^(1/rate).
class EaseOut : public ActionEase {
public:
    static Ptr<EaseOut> create(ActionInterval* inner, float rate);
    EaseOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float getRate() const { return rate_; }

private:
    // Must not be 0: update and reverse both divide by it.
    float rate_;
};

} // namespace engine
