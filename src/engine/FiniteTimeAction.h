#pragma once

#include "engine/Action.h"

namespace engine {

// An action with a known duration in seconds; the building block of sequences and spawns.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    Ptr<FiniteTimeAction> cloneFinite() const { return ptr_cast<FiniteTimeAction>(clone()); }
    Ptr<FiniteTimeAction> reverseFinite() const { return ptr_cast<FiniteTimeAction>(reverse()); }

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

private:
    float duration_ = 0;
};

} // namespace engine
