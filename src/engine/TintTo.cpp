/*
 * Fades a node's colour from the one it has at the start to a fixed one, blending each channel by
 * itself.
 */
#include "engine/TintTo.h"

#include "engine/Node.h"

#include <cmath>

namespace engine {

namespace {
std::uint8_t mix(std::uint8_t a, std::uint8_t b, float t) {
    // Rounds to nearest, as the cast alone would cut off: 0 to 255 at t = 0.5 gives 127.5, stored
    // as 128.
    return static_cast<std::uint8_t>(std::lround(a + (static_cast<float>(b) - a) * t));
}
} // namespace

Ptr<TintTo> TintTo::create(float duration, Color3B color) {
    return make<TintTo>(duration, color);
}

Ptr<TintTo> TintTo::create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    return make<TintTo>(duration, Color3B(r, g, b));
}

TintTo::TintTo(float duration, Color3B color) : ActionInterval(duration), to_(color) {}

void TintTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at each start, so clone() need not copy it.
    from_ = target->getColor();
}

void TintTo::update(float t) {
    if (target_) {
        target_->setColor(Color3B(mix(from_.r, to_.r, t), mix(from_.g, to_.g, t), mix(from_.b, to_.b, t)));
    }
}

Ptr<Action> TintTo::clone() const {
    return create(getDuration(), to_);
}

} // namespace engine
