/*
 * Interpolates opacity linearly between a start, either fixed or read from the target when the
 * action starts, and an end value.
 */
#include "engine/FadeTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

Ptr<FadeTo> FadeTo::create(float duration, std::uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : ActionInterval(duration), to_(opacity) {}

FadeTo::FadeTo(float duration, std::uint8_t from, std::uint8_t to)
    : ActionInterval(duration), from_(from), to_(to), fixedStart_(true) {}

void FadeTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    if (!fixedStart_) {
        // Read at each start, so a rerun fades from the opacity the target has then.
        from_ = target->getOpacity();
    }
}

void FadeTo::update(float t) {
    if (target_) {
        // Rounded, not truncated: 0 to 255 at t 0.5 gives 128.
        target_->setOpacity(static_cast<std::uint8_t>(std::lround(from_ + (to_ - from_) * t)));
    }
}

Ptr<Action> FadeTo::clone() const {
    return create(getDuration(), static_cast<std::uint8_t>(to_));
}

} // namespace engine
