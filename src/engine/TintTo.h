#pragma once

#include "engine/ActionInterval.h"
#include "engine/Color.h"

namespace engine {

// Changes the target's colour to a fixed one over the duration.
class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float duration, Color3B color);
    static Ptr<TintTo> create(float duration, std::uint8_t r, std::uint8_t g, std::uint8_t b);
    TintTo(float duration, Color3B color);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

private:
    Color3B from_;
    Color3B to_;
};

} // namespace engine
