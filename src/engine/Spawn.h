#pragma once

#include "engine/ActionInterval.h"

#include <initializer_list>
#include <vector>

namespace engine {

// Runs actions together; it lasts as long as the longest of them.
class Spawn : public ActionInterval {
public:
    // Null entries are skipped; an empty list gives an action that does nothing at once.
    static Ptr<Spawn> create(std::initializer_list<FiniteTimeAction*> actions);
    static Ptr<Spawn> create(const std::vector<Ptr<FiniteTimeAction>>& actions);
    Spawn(FiniteTimeAction* first, FiniteTimeAction* second);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    Ptr<FiniteTimeAction> original_[2];
    // The shorter of the two is padded with a delay so both share one time line.
    Ptr<FiniteTimeAction> actions_[2];
    bool started_ = false;
};

} // namespace engine
