#pragma once

#include "engine/ScaleTo.h"

namespace engine {

// Multiplies the target's scale by fixed factors over the duration.
class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float factor);
    static Ptr<ScaleBy> create(float duration, float fx, float fy);
    ScaleBy(float duration, float fx, float fy);

    void startWithTarget(Node* target) override;
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

private:
    float factorX_, factorY_;
};

} // namespace engine
