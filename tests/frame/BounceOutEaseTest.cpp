/*
 * Checks the bounce ease's curve against worked numbers, then how it treats factors out of range
 * and what its clone and its reverse are.
 */
#include "frame/BounceOutEase.h"
#include "engine/EaseBounceOut.h"
#include "engine/MoveBy.h"

#include <gtest/gtest.h>

TEST(BounceOutEase, WorkedValuesForTheMenuLogo) {
    auto ease = BounceOutEase::create(engine::MoveBy::create(1, {0, 100}), 0.7f);
    EXPECT_EQ(ease->bounces(), 8);
    // 1 + 2 * (0.7 + 0.7^2 + ... + 0.7^8) = 5.397643, one fall and eight bounces; the first impact
    // comes at 1 / 5.397643 = 0.185266.
    EXPECT_NEAR(ease->sum(), 5.397643f, 1e-5);
    EXPECT_NEAR(ease->firstImpact(), 0.185266f, 1e-6);
    // 0.5 * 5.397643 = 2.698822 falls in the second bounce, which runs from 2.4 to 3.38 around
    // 2.89: 1 - 0.49^2 + (2.698822 - 2.89)^2 = 0.796449.
    EXPECT_NEAR(ease->valueAt(0.5f), 0.796449f, 1e-5);
    EXPECT_FLOAT_EQ(ease->valueAt(0), 0);
    EXPECT_NEAR(ease->valueAt(ease->firstImpact()), 1, 1e-5);
    EXPECT_NEAR(ease->valueAt(0.9999f), 1, 1e-3);
    EXPECT_EQ(ease->valueAt(1), 1);
    // Every value stays within the floor and the top of the bounces.
    for (float t = 0; t < 1; t += 0.001f) {
        float v = ease->valueAt(t);
        EXPECT_GE(v, 0) << t;
        EXPECT_LE(v, 1.0001f) << t;
    }
}

TEST(BounceOutEase, FactorsOutOfRangeAreBroughtBack) {
    // Too large a factor falls back to 0.5 and not to the nearest allowed value; a negative one
    // becomes 0.
    EXPECT_EQ(BounceOutEase::create(engine::MoveBy::create(1, {}), 1.0f)->factor(), 0.5f);
    EXPECT_EQ(BounceOutEase::create(engine::MoveBy::create(1, {}), 3.0f)->factor(), 0.5f);
    auto still = BounceOutEase::create(engine::MoveBy::create(1, {}), -0.2f);
    EXPECT_EQ(still->factor(), 0);
    // With factor 0 the sum is 1 and the curve is t squared: 0.5 * 0.5.
    EXPECT_NEAR(still->valueAt(0.5f), 0.25f, 1e-6); // a single rise, no bounce
}

TEST(BounceOutEase, CopiesAndReverses) {
    auto ease = BounceOutEase::create(engine::MoveBy::create(2, {0, 100}), 0.6f);
    auto copy = engine::ptr_cast<BounceOutEase>(ease->clone());
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->factor(), 0.6f);
    // The copy needs an inner action of its own, or two running eases would drive the same one.
    EXPECT_NE(copy->getInnerAction(), ease->getInnerAction());
    EXPECT_FLOAT_EQ(copy->getDuration(), 2);
    // The reverse is the engine's own bounce ease, not another BounceOutEase.
    EXPECT_NE(engine::ptr_cast<engine::EaseBounceOut>(ease->reverse()), nullptr);
}
