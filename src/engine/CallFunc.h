/*
 * Holds a function for update to call, doing nothing when it is empty; clone and reverse both
 * return a new action around a copy of it.
 */
#pragma once

#include "engine/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once, when reached.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}

    void update(float) override;
    Ptr<Action> clone() const override { return create(fn_); }
    Ptr<Action> reverse() const override { return create(fn_); }

private:
    std::function<void()> fn_;
};

} // namespace engine
