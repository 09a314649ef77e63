#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the target visible.
class Show : public ActionInstant {
public:
    static Ptr<Show> create();

    void update(float) override;
    Ptr<Action> clone() const override { return create(); }
    Ptr<Action> reverse() const override;
};

} // namespace engine
