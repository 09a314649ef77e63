/*
 * Splits the progress of one long interval, the inner duration times the count, into back-to-back
 * runs of the inner action. completed_ counts the finished runs; while it is below times_, an
 * inner run is open.
 */
#include "engine/Repeat.h"

#include <algorithm>
#include <cmath>

namespace engine {

Ptr<Repeat> Repeat::create(FiniteTimeAction* action, unsigned times) {
    return make<Repeat>(action, times);
}

Repeat::Repeat(FiniteTimeAction* action, unsigned times)
    : ActionInterval(action->getDuration() * static_cast<float>(times)), inner_(action), times_(times) {}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    if (times_ > 0) {
        inner_->startWithTarget(target);
    }
}

void Repeat::stop() {
    // Only an open run is stopped; raising the count keeps a second stop() from stopping the inner
    // action again.
    if (completed_ < times_) {
        inner_->stop();
        completed_ = times_;
    }
    ActionInterval::stop();
}

void Repeat::update(float t) {
    if (times_ == 0) {
        return;
    }
    double runs = static_cast<double>(t) * times_;
    // With 3 runs, t 0.5 gives 1.5: one run is finished and the next updated at 0.5. At t 1 the
    // full count is taken directly, so rounding cannot lose the last run.
    auto whole = t >= 1 ? times_ : std::min(times_, static_cast<unsigned>(std::floor(runs)));
    while (completed_ < whole) {
        inner_->update(1);
        if (!target_) {
            return; // stopped by its own inner action
        }
        inner_->stop();
        ++completed_;
        if (completed_ < times_) {
            inner_->startWithTarget(target_);
        }
    }
    if (completed_ < times_) {
        inner_->update(static_cast<float>(runs - completed_));
    }
}

Ptr<Action> Repeat::clone() const {
    return create(inner_->cloneFinite(), times_);
}

Ptr<Action> Repeat::reverse() const {
    Ptr<FiniteTimeAction> r = inner_->reverseFinite();
    return r ? Ptr<Action>(create(r, times_)) : nullptr;
}

} // namespace engine
