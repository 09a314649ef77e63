/*
 * Drags and wheels over a scroll view and checks the content offset that results, then draws one
 * to check its clipping. The tests share a small fixture that starts at the top of its content,
 * where the offset is at its lowest, so scrolling on raises it towards 0.
 */
#include "../support/EngineHarness.h"
#include "../support/RenderHarness.h"
#include "RenderTestSupport.h"

#include "engine/Director.h"
#include "engine/LayerColor.h"
#include "engine/Scene.h"
#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

#include <gtest/gtest.h>

using engine::Vec2;

namespace {

// A 100 × 300 content column in a 100 × 100 view at (50, 50), showing the content's top.
struct TallList {
    // Declared first, so the engine is set up before the scene and view are created and torn down
    // after they are released.
    testsupport::EngineHarness engine{engine::Size(200, 200)};
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    engine::Ptr<engine::ScrollView> view = engine::ScrollView::create(engine::Size(100, 100));
    TallList() {
        view->setPosition(50, 50);
        view->setContentSize(engine::Size(100, 300));
        view->setDirection(engine::ScrollDirection::Vertical);
        // View height less content height, -200, lines up the top edges; 0 lines up the bottom
        // edges.
        view->setContentOffset(Vec2(0, 100 - 300));
        scene->addChild(view);
        engine.runScene(scene);
    }
};

} // namespace

TEST(ScrollView, DragsAlongItsDirectionOnly) {
    TallList list;
    // The finger moves 40 across and 50 up in all; only the 50 counts, giving -150.
    list.engine.drag({Vec2(100, 100), Vec2(130, 120), Vec2(140, 150)});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -200 + 50));
    EXPECT_EQ(list.view->getContentSize(), engine::Size(100, 300));
    EXPECT_EQ(list.view->getViewSize(), engine::Size(100, 100));
}

TEST(ScrollView, WithoutBounceStopsAtTheEnds) {
    TallList list;
    list.view->setBounceable(false);
    list.engine.drag({Vec2(100, 100), Vec2(100, 90)}); // pulling the top further down
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -200));
    // 400 up would take the offset to 200, but it stops at 0.
    list.engine.drag({Vec2(100, 100), Vec2(100, 500)});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, 0));
}

TEST(ScrollView, SpringsBackIntoRangeAfterAnOvershoot) {
    TallList list;
    list.engine.drag({Vec2(100, 100), Vec2(100, 70)});
    // Only the direction is checked, not how far the content follows beyond its end.
    EXPECT_LT(list.view->getContentOffset().y, -200); // bounceable views follow the finger
    list.engine.advance(2.0);
    EXPECT_FLOAT_EQ(list.view->getContentOffset().y, -200);
}

TEST(ScrollView, TouchesOutsideTheViewAreNotTaken) {
    TallList list;
    // The view covers 50 to 150 on both axes, so this drag starts and stays outside it.
    list.engine.drag({Vec2(20, 20), Vec2(20, 80)});
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, -200));
}

TEST(ScrollView, ClipsItsContentToTheView) {
    TallList list;
    testsupport::RenderHarness pixels(200, 200);
    ASSERT_TRUE(pixels.ok()) << pixels.error();
    auto red =
        engine::Sprite::createWithTexture(rendertest::solid(300, 300, engine::Color4B(255, 0, 0, 255)));
    // Centred at x 100 on the screen and 300 wide, the sprite reaches from -50 to 250, and it also
    // runs below the view, so clipping has to cut it.
    red->setPosition(50, 150);
    list.view->addChild(red);
    // Children go into the view's container, not the view itself, so they move with the content.
    EXPECT_EQ(red->getParent(), list.view->getContainer());
    pixels.drawScene();
    EXPECT_EQ(pixels.pixel(100, 100), engine::Color4B(255, 0, 0, 255));
    for (auto p : {Vec2(40, 100), Vec2(160, 100), Vec2(100, 40), Vec2(100, 160)})
        EXPECT_EQ(pixels.pixel(static_cast<int>(p.x), static_cast<int>(p.y)), engine::Color4B(0, 0, 0, 255))
            << p.x << "," << p.y;
}

// The mouse wheel reaches the view through the touch dispatcher, a share of the view per notch.
TEST(ScrollView, TheWheelOverTheViewScrollsItWithinItsEnds) {
    TallList list;
    engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
    EXPECT_FALSE(touches.scrollWheel(Vec2(100, 100), Vec2(0, 1))) << "already at the top";
    // The result tells whether the view scrolled. One notch is worth 15 here, 0.15 of the view's
    // height of 100.
    EXPECT_TRUE(touches.scrollWheel(Vec2(100, 100), Vec2(0, -1)));
    EXPECT_NEAR(list.view->getContentOffset().y, -200 + 15, 1e-3) << "one notch towards the player reads on";
    EXPECT_FALSE(touches.scrollWheel(Vec2(10, 10), Vec2(0, -1))) << "the pointer is outside the view";
    // A hundred notches would be 1500, far beyond the 185 left, so the offset ends at 0, and the
    // sideways 3 is ignored.
    EXPECT_TRUE(touches.scrollWheel(Vec2(100, 100), Vec2(3, -100)));
    EXPECT_EQ(list.view->getContentOffset(), Vec2(0, 0)) << "the bottom, and never sideways";
    list.view->setVisible(false);
    EXPECT_FALSE(touches.scrollWheel(Vec2(100, 100), Vec2(0, 1))) << "a hidden view";
}
