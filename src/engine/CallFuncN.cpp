/*
 * Hands the action's target to a function, keeping action, target and function alive in case the
 * call drops them.
 */
#include "engine/CallFuncN.h"

#include "engine/Node.h"

namespace engine {

Ptr<CallFuncN> CallFuncN::create(std::function<void(Node*)> fn) {
    return make<CallFuncN>(std::move(fn));
}

void CallFuncN::update(float) {
    if (fn_ && target_) {
        Ptr<Action> keep(this);
        Ptr<Node> node(target_);
        auto fn = fn_;
        fn(node);
    }
}

} // namespace engine
