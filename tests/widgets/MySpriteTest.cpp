/*
 * Checks MySprite as a touchable image: who gets a touch, when travel spoils a tap, how it zooms
 * and dims, and how it is sized on a small screen. Sprites are created with a handler that raises
 * a counter, touched through the harness, and then read back. Zoom changes take time, so the tests
 * advance the clock before reading the scale.
 */
#include "WidgetFixture.h"

#include "widgets/MySprite.h"

using engine::Vec2;

namespace {

class MySpriteTest : public WidgetFixture {
protected:
    engine::Ptr<MySprite> addSprite(int priority, bool zoom, int* counter) {
        // The lambda keeps the bare pointer, so the counter must outlive any touch the sprite can
        // receive.
        engine::Ptr<MySprite> sprite =
            MySprite::create([counter](engine::Ref*) { ++*counter; }, "close.png", 1, 1, priority, zoom);
        sprite->setPosition(centre);
        root->addChild(sprite);
        return sprite;
    }

    Vec2 centre{768, 1024};
    int taps = 0;
};

TEST_F(MySpriteTest, ADisabledSpriteLetsTheTouchReachWhatLiesBehind) {
    int behindTaps = 0;
    addSprite(2, true, &behindTaps);
    // Added later and with the lower priority number, this sprite takes the touch first. Disabled,
    // it leaves the touch to the sprite with number 2.
    engine::Ptr<MySprite> front = addSprite(1, true, &taps);
    harness->tap(centre);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behindTaps, 0);
    front->setEnabled(false);
    harness->tap(centre);
    EXPECT_EQ(taps, 1);
    EXPECT_EQ(behindTaps, 1);
}

TEST_F(MySpriteTest, TravelDecidesTheTapWhereverTheFingerLifts) {
    struct Case {
        float travel;
        int taps;
    };
    // Exactly 50 units still count as a tap; 51 do not. The path is 30 units and then the
    // remaining 20 or 21.
    for (Case c : {Case{50, 1}, Case{51, 0}}) {
        taps = 0;
        engine::Ptr<MySprite> sprite = addSprite(1, true, &taps);
        // The close image is 140 wide: the last point lies outside it.
        harness->drag({centre, centre + Vec2(30, 0), centre + Vec2(30 + (c.travel - 30), 0)});
        EXPECT_EQ(taps, c.taps) << c.travel;
        // The shrinking must have time to finish, whether or not the release was a tap.
        harness->advance(0.3);
        EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f) << "shrinks back after travel " << c.travel;
        sprite->removeFromParent();
    }
}

TEST_F(MySpriteTest, ZoomGrowsByATenthWhileTouched) {
    engine::Ptr<MySprite> sprite = addSprite(1, true, &taps);
    harness->touchDown(centre);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.1f);
    harness->touchUp(centre);
    harness->advance(0.3);
    EXPECT_FLOAT_EQ(sprite->getScale(), 1.0f);
}

TEST_F(MySpriteTest, WithoutZoomTheTouchDownHandlerRunsAtDownAndTheTapHandlerAtRelease) {
    engine::Ptr<MySprite> sprite = addSprite(1, false, &taps);
    int downs = 0;
    sprite->setTouchDownHandler([&](engine::Ref* sender) {
        EXPECT_EQ(sender, sprite.get());
        ++downs;
    });
    harness->touchDown(centre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(taps, 0);
    harness->touchUp(centre);
    EXPECT_EQ(downs, 1);
    EXPECT_EQ(taps, 1);
}

TEST_F(MySpriteTest, HiddenSpritesStillTakeTouchesAndDimmingFollowsTheEnabledFlag) {
    engine::Ptr<MySprite> sprite = addSprite(1, true, &taps);
    sprite->setVisible(false);
    harness->tap(centre);
    EXPECT_EQ(taps, 1);

    sprite->setEnabled(false);
    EXPECT_EQ(sprite->getOpacity(), 255) << "dimming is off until asked for";
    sprite->setDimWhenDisabled(true);
    // Disabled again after dimming is switched on, because the opacity is checked as the result of
    // this call.
    sprite->setEnabled(false);
    EXPECT_EQ(sprite->getOpacity(), 30);
    sprite->setEnabled(true);
    EXPECT_EQ(sprite->getOpacity(), 255);
}

TEST_F(MySpriteTest, TheSmallAssetSetIsScaledUpToTheRequestedSize) {
    useScreen(480, 800, 4.0f);
    engine::Ptr<MySprite> sprite = MySprite::create([](engine::Ref*) {}, "close.png", MyScale);
    EXPECT_FLOAT_EQ(sprite->getAssetRatio(), 2.0f);
    EXPECT_FLOAT_EQ(sprite->getScale(), 2 * MyScale);
    // The asset ratio of 2 makes up for an image half as large: 70 * 2 * MyScale is 140 * MyScale.
    EXPECT_NEAR(sprite->boundingBox().size.width, 140 * MyScale, 1.0);
}

} // namespace
