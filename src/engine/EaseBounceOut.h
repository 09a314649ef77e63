#pragma once

#include "engine/ActionEase.h"

namespace engine {

// Reaches the end and bounces on it three times with falling height, like a dropped ball.
class EaseBounceOut : public ActionEase {
public:
    static Ptr<EaseBounceOut> create(ActionInterval* inner);
    explicit EaseBounceOut(ActionInterval* inner) : ActionEase(inner) {}

    // The eased value for progress t.
    static float bounce(float t);

    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

} // namespace engine
