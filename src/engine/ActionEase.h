#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Base of the eases: runs an inner interval action over the same duration, reshaping its progress.
// Subclasses override update(t) and pass the eased value to the inner action.
class ActionEase : public ActionInterval {
public:
    explicit ActionEase(ActionInterval* inner);

    void startWithTarget(Node* target) override;
    void stop() override;
    // Passes t through unchanged.
    void update(float t) override;

    ActionInterval* getInnerAction() const { return inner_; }

protected:
    Ptr<ActionInterval> cloneInner() const { return inner_->cloneInterval(); }
    Ptr<ActionInterval> reverseInner() const { return inner_->reverseInterval(); }

    Ptr<ActionInterval> inner_;
};

} // namespace engine
