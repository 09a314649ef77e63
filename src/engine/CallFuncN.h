#pragma once

#include "engine/ActionInstant.h"

#include <functional>

namespace engine {

// Calls a function once with the node that runs the action.
class CallFuncN : public ActionInstant {
public:
    static Ptr<CallFuncN> create(std::function<void(Node*)> fn);
    explicit CallFuncN(std::function<void(Node*)> fn) : fn_(std::move(fn)) {}

    void update(float) override;
    Ptr<Action> clone() const override { return create(fn_); }
    Ptr<Action> reverse() const override { return create(fn_); }

private:
    std::function<void(Node*)> fn_;
};

} // namespace engine
