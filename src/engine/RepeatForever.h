/*
 * Declares an endless wrapper that is driven by step() and not by a progress value.
 */
#pragma once

#include "engine/Action.h"
#include "engine/ActionInterval.h"

namespace engine {

// Runs an interval action again and again until stopped; never done.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(ActionInterval* action);
    explicit RepeatForever(ActionInterval* action) : inner_(action) {}

    void startWithTarget(Node* target) override;
    void stop() override;
    // With no end of its own, it goes on until stop() is called.
    bool isDone() const override { return false; }
    void step(float dt) override;
    // Empty because step() advances the inner action directly; there is no overall fraction to
    // apply.
    void update(float) override {}
    Ptr<Action> clone() const override;
    Ptr<Action> reverse() const override;

    ActionInterval* getInnerAction() const { return inner_; }

private:
    Ptr<ActionInterval> inner_;
};

} // namespace engine
