#pragma once

#include "engine/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions one after another. Time left over when one ends goes to the next in the same step.
class Sequence : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives an action that does nothing at once.
    static Ptr<Sequence> create(std::initializer_list<FiniteTimeAction*> actions);
    static Ptr<Sequence> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    Sequence(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    Ptr<FiniteTimeAction> actions_[2];
    float split_ = 0;
    // -1 not started, 0 or 1 the action running, 2 both finished.
    int last_ = -1;
};

} // namespace engine
