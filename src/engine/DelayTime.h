#pragma once

#include "engine/ActionInterval.h"

namespace engine {

// Waits for its duration; used to space the steps of a sequence.
class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}

    void update(float) override {}
    Ptr<Action> clone() const override { return create(getDuration()); }
    Ptr<Action> reverse() const override { return create(getDuration()); }
};

inline Ptr<DelayTime> DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

} // namespace engine
