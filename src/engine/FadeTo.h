#pragma once

#include "engine/ActionInterval.h"

#include <cstdint>

namespace engine {

// Changes the target's opacity to a fixed value over the duration, from its opacity at the start.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, std::uint8_t opacity);
    FadeTo(float duration, std::uint8_t opacity);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    Ptr<Action> clone() const override;

protected:
    // from and to of the fade; the fixed fades set their own start.
    FadeTo(float duration, std::uint8_t from, std::uint8_t to);
    float from_ = 0;
    float to_;

private:
    bool fixedStart_ = false;
};

} // namespace engine
