#include "board/SpriteDetails.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The values pin the function itself: a 32-bit build that drops the packed high half (or any target
// whose string hash differs) gives other numbers, and a redraw there would churn or keep wrong sprites.
TEST(SpriteDetailsHash, IsTheSameFixedWidthFunctionOnEveryTarget) {
    struct Case {
        SpriteDetails details;
        std::uint64_t hash;
    };
    const Case cases[] = {
        {{nullptr, 12.5f, -40.0f, 90.0f, "pipe_straight", 3, -1}, 0xc5fe47eed135d087ull},
        {{nullptr, 0.0f, 0.0f, 0.0f, "", 0, 7}, 0x83c06ca5cdc907faull},
        {{nullptr, 100.0f, 100.0f, 0.0f, "end", 1, -1}, 0x28ce55c3b4373dcdull},
        {{nullptr, 101.0f, 100.0f, 0.0f, "end", 1, -1}, 0x088cb5c3b4373dcdull},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.details.Hash(), c.hash) << c.details.imageName << " at " << c.details.x;
}

TEST(SpriteDetailsHash, EqualDescriptionsHashAlikeAndEveryFieldCounts) {
    const SpriteDetails base{nullptr, 10.0f, 20.0f, 0.0f, "end", 2, -1};
    SpriteDetails negativeZero = base;
    negativeZero.rotation = -0.0f;
    ASSERT_TRUE(SpriteDetails::CompareSprite(base, negativeZero));
    EXPECT_EQ(base.Hash(), negativeZero.Hash());

    SpriteDetails otherFlow = base;
    otherFlow.flow = reinterpret_cast<const MyPath*>(&base);
    EXPECT_EQ(base.Hash(), otherFlow.Hash());

    auto changed = [&](auto change) {
        SpriteDetails d = base;
        change(d);
        return d.Hash();
    };
    EXPECT_NE(changed([](SpriteDetails& d) { d.x = 11.0f; }), base.Hash());
    EXPECT_NE(changed([](SpriteDetails& d) { d.y = 21.0f; }), base.Hash());
    EXPECT_NE(changed([](SpriteDetails& d) { d.rotation = 90.0f; }), base.Hash());
    EXPECT_NE(changed([](SpriteDetails& d) { d.imageName = "pipe"; }), base.Hash());
    EXPECT_NE(changed([](SpriteDetails& d) { d.colour = 3; }), base.Hash());
    EXPECT_NE(changed([](SpriteDetails& d) { d.label = 0; }), base.Hash());
}

} // namespace
