#pragma once

#include "engine/ActionEase.h"

#include <vector>

// Brings its inner action to the end and lets it bounce there, each bounce b² as high as the one
// before, until the bounces are too small to see. Used for the main menu's logo.
class BounceOutEase : public engine::ActionEase {
public:
    static engine::Ptr<BounceOutEase> create(engine::ActionInterval* inner, float b);
    BounceOutEase(engine::ActionInterval* inner, float b);

    // The eased value at progress t.
    float valueAt(float t) const;
    void update(float t) override;
    engine::Ptr<engine::Action> clone() const override;
    engine::Ptr<engine::Action> reverse() const override;

    float factor() const { return b_; }
    int bounces() const { return n_; }
    float sum() const { return s_; }
    float firstImpact() const { return end_[0]; }

private:
    float b_;
    int n_ = 0;
    float s_ = 1;
    std::vector<float> end_, centre_, k_, offset_;
};
