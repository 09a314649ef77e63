/*
 * Checks how window size and device size become the global layout scales, and how an image name
 * and a requested scale become an asset folder and a resolved scale. Each metrics case resets the
 * globals, calls setScreen and then reads the globals it filled in. Because those globals persist
 * between calls, one test sets two screens in a row to pin down what carries over.
 */
#include "../support/FrameFixture.h"

using Metrics = FrameFixture;

TEST_F(Metrics, DeviceSizeChoosesTheScaleOfLayoutsAndAssets) {
    struct Case {
        float width, height, deviceSize;
        float myScale, myScaleFull, sizeAdjust;
        bool portrait;
    };
    // With the shorter side divided by 1536, a small device multiplies by 1.15 (720 / 1536 * 1.15
    // = 0.5390625). Mid-size and large devices keep the plain ratio as the full scale and divide
    // it by 1.15 or 1.3 for MyScale: 1080 / 1536 = 0.703125, then 0.611413.
    const Case cases[] = {
        {720, 1280, 4.7f, 0.5390625f, 0.5390625f, 1.0f, true},
        {480, 800, 4.0f, 0.359375f, 0.359375f, 1.0f, true},
        {1080, 1920, 6.0f, 0.611413f, 0.703125f, 1.15f, true},
        {2048, 1536, 9.7f, 0.769231f, 1.0f, 1.3f, false},
        {1536, 1536, 5.5f, 1 / 1.15f, 1.0f, 1.15f, false}, // square; exactly 5.5 is mid-size
        {1536, 2048, 8.0f, 1 / 1.3f, 1.0f, 1.3f, true},    // exactly 8.0 is large
        {1536, 2048, 1.0f, 1.15f, 1.15f, 1.0f, true},      // nothing heard from the host yet
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " @ " << c.deviceSize);
        // Small devices don't write SizeAdjust, so without the reset the last case would still see
        // the 1.3 of the case before it.
        ResetFrameGlobals();
        setScreen(c.width, c.height, c.deviceSize);
        EXPECT_NEAR(MyScale, c.myScale, 1e-6);
        EXPECT_NEAR(MyScaleFull, c.myScaleFull, 1e-6);
        EXPECT_FLOAT_EQ(SizeAdjust, c.sizeAdjust);
        EXPECT_EQ(IsPortrait, c.portrait);
        EXPECT_EQ(Width, c.width);
        EXPECT_EQ(DimensionSmall, std::min(c.width, c.height));
        EXPECT_EQ(DimensionBig, std::max(c.width, c.height));
        EXPECT_FLOAT_EQ(ButtonWidth, MyScale * 450);
        EXPECT_FLOAT_EQ(ButtonHeight, MyScale * 200);
        EXPECT_EQ(EndWidth, 247);
        EXPECT_EQ(LineWidth, 199);
    }
}

TEST_F(Metrics, AMidSizeDeviceKeepsItsAdjustmentOnASmallerWindow) {
    setScreen(1080, 1920, 6.0f);
    setScreen(720, 1280, 4.7f);
    EXPECT_FLOAT_EQ(SizeAdjust, 1.15f); // small devices leave it as it was
}

TEST_F(Metrics, ImageNamesResolveToAnAssetSetAndAScale) {
    struct Case {
        const char* name;
        float scale;
        const char* path;
        float resolved;
    };
    // A scale up to and including 0.5 takes the half-size set and is doubled to make up for it:
    // 0.359375 becomes 0.71875. The names resolved to plain gfx keep their scale whatever it is.
    const Case cases[] = {
        {"end_01.png", 0.5390625f, "gfx_hd/end_01.png", 0.5390625f},
        {"end_01.png", 0.359375f, "gfx_sd/end_01.png", 0.71875f},
        {"end_01.png", 0.5f, "gfx_sd/end_01.png", 1.0f},
        {"end_01.png", 0.5001f, "gfx_hd/end_01.png", 0.5001f},
        {"pixel.png", 0.3f, "gfx/pixel.png", 0.3f},
        {"share_game2.png", 1.2f, "gfx/share_game2.png", 1.2f},
    };
    for (const Case& c : cases) {
        engine::Ptr<MyScaled> scaled = TarnoUtil::GetScaled(c.name, c.scale);
        EXPECT_EQ(scaled->path, c.path);
        EXPECT_FLOAT_EQ(scaled->scale, c.resolved) << c.path;
        EXPECT_EQ(TarnoUtil::GetFilePath(c.name, c.scale), c.path);
    }
    // This is the factor the request is divided by: 0.359375 / 0.5 = 0.71875.
    EXPECT_EQ(TarnoUtil::GetScaleAdj(0.5f), 0.5f);
    EXPECT_EQ(TarnoUtil::GetScaleAdj(0.51f), 1.0f);
}
