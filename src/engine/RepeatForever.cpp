/*
 * Steps an inner interval action and restarts it whenever it is done, handing leftover time to the
 * next run. Start and stop are passed on to the inner action.
 */
#include "engine/RepeatForever.h"

namespace engine {

Ptr<RepeatForever> RepeatForever::create(ActionInterval* action) {
    return make<RepeatForever>(action);
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop() {
    inner_->stop();
    Action::stop();
}

void RepeatForever::step(float dt) {
    inner_->step(dt);
    double duration = inner_->getDuration();
    // A zero-length inner action runs once per frame rather than spinning forever here.
    while (inner_->isDone() && target_) {
        // With a duration of 1 and 1.25 elapsed, the next run is stepped by 0.25 at once, so the
        // rhythm does not drift. A long frame can pass through several runs.
        double over = inner_->getElapsed() - duration;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (duration <= 0 || over <= 0) {
            break;
        }
        inner_->step(static_cast<float>(over));
    }
}

Ptr<Action> RepeatForever::clone() const {
    return create(inner_->cloneInterval());
}

Ptr<Action> RepeatForever::reverse() const {
    Ptr<ActionInterval> r = inner_->reverseInterval();
    return r ? Ptr<Action>(create(r)) : nullptr;
}

} // namespace engine
