#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Starts and ends slowly, symmetric around the middle.
class EaseInOut : public ActionEase {
public:
    static Ptr<EaseInOut> create(ActionInterval* inner, float rate);
    EaseInOut(ActionInterval* inner, float rate) : ActionEase(inner), rate_(rate) {}

    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
    float getRate() const { return rate_; }

private:
    float rate_;
};

} // namespace engine
