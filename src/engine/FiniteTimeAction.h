#pragma once

#include "engine/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

// An action with a known duration in seconds; the building block of sequences and spawns.
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float seconds) { duration_ = seconds; }

    Ptr<FiniteTimeAction> cloneFinite() const { return ptr_cast<FiniteTimeAction>(clone()); }
    Ptr<FiniteTimeAction> reverseFinite() const { return ptr_cast<FiniteTimeAction>(reverse()); }

    // The non-null actions of a list; a list without any gives one empty delay, so combinations
    // built from it always have something to run.
    static std::vector<Ptr<FiniteTimeAction>>
    presentActions(const std::vector<Ptr<FiniteTimeAction>>& actions);
    static std::vector<Ptr<FiniteTimeAction>>
    presentActions(std::initializer_list<FiniteTimeAction*> actions);

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}

private:
    float duration_ = 0;
};

} // namespace engine
