#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Scales the target to fixed x and y factors over the duration.
class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

} // namespace engine
