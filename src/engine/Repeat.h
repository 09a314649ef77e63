#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Runs an action a fixed number of times back to back.
class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(FiniteTimeAction* action, unsigned times);
    Repeat(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
};

} // namespace engine
