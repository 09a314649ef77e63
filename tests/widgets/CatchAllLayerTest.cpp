/*
 * Tests who receives a touch when a full-screen backdrop or a scroll view shares the screen with
 * buttons. The buttons are placed on the same point, so the winner is decided by the order of
 * registration, priority and visibility, and not by position. Counters raised in the handlers show
 * who got the touch. The tests also check that a widget leaves the touch dispatcher when it is
 * removed from its parent.
 */
#include "WidgetFixture.h"

#include "engine/TouchDispatcher.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MyScrollView.h"

#include "engine/TtfLabel.h"

using engine::Vec2;

namespace {

class CatchAllLayerTest : public WidgetFixture {
protected:
    // The handler keeps the bare pointer, so the counter must outlive the button. Each button sits
    // at centre, one over the other when there are several.
    engine::Ptr<MyButton> addButton(int* counter, int priority = -1) {
        engine::Ptr<MyButton> button = MyButton::create(
            root.get(), [counter](engine::Ref*, engine::ControlEvent) { ++*counter; },
            "button_rectangle_blue.png", engine::Color3B::white(), "", "", "", 0, 400, 230, priority, false);
        button->setPosition(centre);
        root->addChild(button);
        return button;
    }

    Vec2 centre{768, 1024};
};

TEST_F(CatchAllLayerTest, ShieldsWhatRegisteredBeforeItButNotWhatCameAfter) {
    int earlier = 0, later = 0, backdropCalls = 0;
    addButton(&earlier);
    // The lambda captures backdrop by reference because the pointer is assigned after create
    // returns; a copy would still be null when the handler runs.
    engine::Ptr<CatchAllLayer> backdrop = CatchAllLayer::create(100, [&](engine::Ref* sender) {
        EXPECT_EQ(sender, backdrop.get());
        ++backdropCalls;
    });
    root->addChild(backdrop);
    harness->tap(centre);
    EXPECT_EQ(earlier, 0);
    EXPECT_EQ(backdropCalls, 1);

    // This button has the same priority as the first but was added after the backdrop, and that
    // alone lets it win the tap.
    engine::Ptr<MyButton> front = addButton(&later);
    harness->tap(centre);
    EXPECT_EQ(later, 1);
    EXPECT_EQ(backdropCalls, 1);

    // With the front button gone the backdrop is hit again. The two moves of the drag must add no
    // calls, so the count goes from 1 to 2.
    front->removeFromParent();
    harness->drag({centre, centre + Vec2(300, 0), centre + Vec2(300, 300)});
    EXPECT_EQ(backdropCalls, 2) << "called once, at touch-down";
    EXPECT_EQ(earlier, 0);
}

TEST_F(CatchAllLayerTest, HiddenOrWithoutAHandlerItClaimsNothing) {
    int taps = 0;
    addButton(&taps);
    engine::Ptr<CatchAllLayer> hidden = CatchAllLayer::create(100, [](engine::Ref*) { FAIL(); });
    hidden->setVisible(false);
    root->addChild(hidden);
    // A layer without a handler lets the touch through, so the button below still gets it.
    engine::Ptr<CatchAllLayer> idle = CatchAllLayer::create(100, nullptr);
    root->addChild(idle);
    harness->tap(centre);
    EXPECT_EQ(taps, 1);
}

TEST_F(CatchAllLayerTest, CoversTheWindowInBlackAndLeavesTheDispatcherWithTheStage) {
    useScreen(720, 1280, 4.7f);
    engine::Ptr<CatchAllLayer> backdrop = CatchAllLayer::create(40, [](engine::Ref*) {});
    root->addChild(backdrop);
    engine::Rect box = backdrop->boundingBox();
    EXPECT_EQ(box, engine::Rect(0, 0, 720, 1280));
    EXPECT_EQ(backdrop->getColor(), engine::Color3B::black());
    // The first argument of create comes back as the opacity.
    EXPECT_EQ(backdrop->getOpacity(), 40);
    auto& dispatcher = engine::Director::instance().getTouchDispatcher();
    EXPECT_TRUE(dispatcher.isRegistered(backdrop.get()));
    // The local pointer keeps the layer alive here, so it is the removal and not destruction that
    // must end the registration.
    backdrop->removeFromParent();
    EXPECT_FALSE(dispatcher.isRegistered(backdrop.get()));
}

class MyScrollViewTest : public CatchAllLayerTest {
protected:
    // Builds an 800 by 600 view around centre with content 3000 high. The offset of 600 - 3000 =
    // -2400 puts the top of the content at the top of the view, with y counted upward. A tap at
    // centre therefore falls inside the view.
    engine::Ptr<MyScrollView> addTextPanel() {
        engine::Ptr<MyScrollView> view = MyScrollView::create();
        view->setViewSize(engine::Size(800, 600));
        view->setContentSize(engine::Size(800, 3000));
        view->setDirection(engine::ScrollDirection::Vertical);
        view->addChild(engine::TtfLabel::create("Long text", "Arial", 60));
        view->setPosition(centre - Vec2(400, 300));
        view->setContentOffset(Vec2(0, 600 - 3000));
        root->addChild(view);
        return view;
    }
};

// The view is added after both buttons and takes the tap from each of them. Once hidden it claims
// nothing, and the tap reaches the button with priority -1.
TEST_F(MyScrollViewTest, TakesTouchesInsideAheadOfButtonsAndKeepsThem) {
    int atZero = 0, earlier = 0;
    addButton(&atZero, 0);
    addButton(&earlier, -1);
    engine::Ptr<MyScrollView> view = addTextPanel();
    harness->tap(centre);
    EXPECT_EQ(atZero, 0);
    EXPECT_EQ(earlier, 0);
    view->setVisible(false);
    harness->tap(centre);
    EXPECT_EQ(earlier, 1);
}

TEST_F(MyScrollViewTest, TheTextStaysWhereTheFingerLeftItAndRegistrationEndsWithTheStage) {
    engine::Ptr<MyScrollView> view = addTextPanel();
    Vec2 start = view->getContentOffset();
    harness->drag({centre, centre + Vec2(0, 40), centre + Vec2(0, 80), centre + Vec2(0, 120)});
    Vec2 lifted = view->getContentOffset();
    // The content follows the finger one to one: 120 up takes the offset from -2400 to -2280.
    EXPECT_FLOAT_EQ(lifted.y, start.y + 120);
    // A second of running time would let a glide after the release show itself.
    harness->advance(1.0);
    EXPECT_EQ(view->getContentOffset(), lifted);

    // Dragged past its end, it does not spring back either.
    harness->drag({centre, centre + Vec2(0, -400)});
    harness->advance(1.0);
    // The first drag added 120 and this one takes 400 away, so the offset ends 280 below the
    // start, at -2680.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, start.y - 280);

    auto& dispatcher = engine::Director::instance().getTouchDispatcher();
    EXPECT_TRUE(dispatcher.isRegistered(view.get()));
    view->removeFromParent();
    EXPECT_FALSE(dispatcher.isRegistered(view.get()));
}

} // namespace
