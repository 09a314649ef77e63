/*
 * Filters null entries out of action lists, keeping order; the raw-pointer overload wraps its
 * entries and hands them to the vector one.
 */
#include "engine/FiniteTimeAction.h"

#include "engine/DelayTime.h"

namespace engine {

std::vector<Ptr<FiniteTimeAction>>
FiniteTimeAction::presentActions(const std::vector<Ptr<FiniteTimeAction>>& actions) {
    std::vector<Ptr<FiniteTimeAction>> present;
    for (const auto& a : actions) {
        if (a) {
            present.push_back(a);
        }
    }
    if (present.empty()) {
        // Callers may therefore take the first element without checking for an empty list.
        present.push_back(DelayTime::create(0));
    }
    return present;
}

std::vector<Ptr<FiniteTimeAction>>
FiniteTimeAction::presentActions(std::initializer_list<FiniteTimeAction*> actions) {
    std::vector<Ptr<FiniteTimeAction>> list;
    for (FiniteTimeAction* a : actions) {
        // Nulls are kept here and dropped by the other overload.
        list.emplace_back(a);
    }
    return presentActions(list);
}

} // namespace engine
