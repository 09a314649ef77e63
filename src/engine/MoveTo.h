#pragma once

#include "engine/MoveBy.h"

namespace engine {

// Moves the target to a fixed position over the duration, from wherever it is when it starts.
class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override { return nullptr; }

private:
    Vec2 end_;
};

} // namespace engine
