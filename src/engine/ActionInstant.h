#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action that happens at once, in its single update(1).
class ActionInstant : public FiniteTimeAction {
public:
    bool isDone() const override { return true; }
    void step(float) override { update(1); }

protected:
    ActionInstant() : FiniteTimeAction(0) {}
};

} // namespace engine
