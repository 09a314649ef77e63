#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Removes the target from its parent, by default with clean-up.
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true);
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}

    void update(float) override;
    Ptr<Action> clone() const override { return create(cleanup_); }

private:
    bool cleanup_;
};

} // namespace engine
