/*
 * Turns a fixed destination into an offset once the starting position is known, leaving the
 * movement to MoveBy.
 */
#include "engine/MoveTo.h"

#include "engine/Node.h"

namespace engine {

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return make<MoveTo>(duration, position);
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), end_(position) {}

void MoveTo::startWithTarget(Node* target) {
    MoveBy::startWithTarget(target);
    // Needs the start_ that the base call has just recorded.
    delta_ = end_ - start_;
}

Ptr<Action> MoveTo::clone() const {
    return create(getDuration(), end_);
}

} // namespace engine
