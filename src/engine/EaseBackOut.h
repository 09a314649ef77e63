#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Overshoots the end a little and settles back onto it.
class EaseBackOut : public ActionEase {
public:
    static Ptr<EaseBackOut> create(ActionInterval* inner);
    explicit EaseBackOut(ActionInterval* inner) : ActionEase(inner) {}

    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

} // namespace engine
