#pragma once

#include "engine/RotateBy.h"

namespace engine {

// Turns the target to a fixed angle the short way round.
class RotateTo : public RotateBy {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees);

    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override { return nullptr; }

private:
    float end_;
};

} // namespace engine
