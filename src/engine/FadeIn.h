#pragma once

#include "engine/FadeTo.h"

namespace engine {

// Fades the target from transparent to opaque.
class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 0, 255) {}

    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;
};

} // namespace engine
