#pragma once

#include "engine/FiniteTimeAction.h"

namespace engine {

// An action spread over its duration: step() turns elapsed time into progress for update().
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;
    double getElapsed() const { return elapsed_; }

    Ptr<ActionInterval> cloneInterval() const { return ptr_cast<ActionInterval>(clone()); }
    Ptr<ActionInterval> reverseInterval() const { return ptr_cast<ActionInterval>(reverse()); }

protected:
    explicit ActionInterval(float duration) : FiniteTimeAction(duration) {}

private:
    double elapsed_ = 0;
};

} // namespace engine
