#include "engine/CallFunc.h"

namespace engine {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn) {
    return make<CallFunc>(std::move(fn));
}

void CallFunc::update(float) {
    if (fn_) {
        // The call may stop this very action; keep it alive until the call returns.
        Ptr<Action> keep(this);
        auto fn = fn_;
        fn();
    }
}

} // namespace engine
