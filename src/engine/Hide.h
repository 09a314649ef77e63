#pragma once

#include "engine/ActionInstant.h"

namespace engine {

// Makes the target invisible.
class Hide : public ActionInstant {
public:
    static Ptr<Hide> create();

    void update(float) override;
    Ptr<Action> clone() const override { return create(); }
    Ptr<Action> reverse() const override;
};

} // namespace engine
