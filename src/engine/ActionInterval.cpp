#include "engine/ActionInterval.h"

#include <algorithm>

namespace engine {

namespace {
// Frames of 1/60 s summed in floating point land a hair short of round durations; without this slack
// a 0.5 s action fed 30 frames would need a 31st.
constexpr double kTimeSlack = 1e-6;
} // namespace

void ActionInterval::startWithTarget(Node* target) {
    FiniteTimeAction::startWithTarget(target);
    elapsed_ = 0;
}

bool ActionInterval::isDone() const {
    return elapsed_ + kTimeSlack >= getDuration();
}

void ActionInterval::step(float dt) {
    elapsed_ += dt;
    double duration = getDuration();
    double t = duration <= 0 || elapsed_ + kTimeSlack >= duration ? 1.0 : elapsed_ / duration;
    update(static_cast<float>(std::clamp(t, 0.0, 1.0)));
}

} // namespace engine
