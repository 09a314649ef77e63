#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target from opaque to transparent.
class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 255, 0) {}

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

} // namespace engine
