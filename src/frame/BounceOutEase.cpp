#include "frame/BounceOutEase.h"

#include "engine/EaseBounceOut.h"

#include <cmath>

engine::Ptr<BounceOutEase> BounceOutEase::create(engine::ActionInterval* inner, float b) {
    return engine::make<BounceOutEase>(inner, b);
}

BounceOutEase::BounceOutEase(engine::ActionInterval* inner, float b) : ActionEase(inner) {
    if (b >= 1) {
        b = 0.5f;
    } else if (b < 0) {
        b = 0;
    }
    b_ = b;
    for (float v = 1; v > 0.01f; ++n_) {
        v = std::pow(b_, 2.0f * static_cast<float>(n_));
    }
    float powers = 0;
    for (int i = 1; i <= n_; ++i) {
        powers += std::pow(b_, static_cast<float>(i));
    }
    s_ = 1 + 2 * powers;

    // Piece 0 rises from 0 to 1 on a parabola; piece i is a bounce of height b^(2i) that is back at
    // 1 by end_[i].
    end_.assign(n_ + 1, 0);
    centre_.assign(n_ + 1, 0);
    k_.assign(n_ + 1, 0);
    offset_.assign(n_ + 1, 0);
    end_[0] = 1 / s_;
    k_[0] = 1 / (end_[0] * end_[0]);
    for (int i = 1; i <= n_; ++i) {
        end_[i] = end_[i - 1] + 2 * std::pow(b_, static_cast<float>(i)) / s_;
        float h = (end_[i] - end_[i - 1]) / 2;
        centre_[i] = end_[i - 1] + h;
        offset_[i] = 1 - std::pow(b_, 2.0f * static_cast<float>(i));
        k_[i] = (1 - offset_[i]) / (h * h);
    }
}

float BounceOutEase::valueAt(float t) const {
    if (t >= 1) {
        return 1;
    }
    for (int i = 0; i <= n_; ++i) {
        if (t < end_[i]) {
            float d = t - centre_[i];
            return k_[i] * d * d + offset_[i];
        }
    }
    // Rounding can leave the last end a hair below 1: the ball is at rest there.
    return 1;
}

void BounceOutEase::update(float t) {
    inner_->update(valueAt(t));
}

engine::Ptr<engine::Action> BounceOutEase::clone() const {
    return create(cloneInner(), b_);
}

engine::Ptr<engine::Action> BounceOutEase::reverse() const {
    engine::Ptr<engine::ActionInterval> reversed = reverseInner();
    return reversed ? engine::Ptr<engine::Action>(engine::EaseBounceOut::create(reversed)) : nullptr;
}
