#pragma once

#include "engine/ActionInterval.h"
#include "engine/Vec2.h"

namespace engine {

// Moves the target by a fixed offset over the duration.
class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

protected:
    Vec2 start_;
    Vec2 delta_;
};

} // namespace engine
