#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Turns the target by a fixed angle (degrees, clockwise) over the duration.
class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    float start_ = 0;
    float delta_;
};

} // namespace engine
