/*
 * Drives MyButton with simulated touches and checks what comes out: taps, control events,
 * background sprites, layout, dimming and scale. A typical test builds a button, puts it under
 * root, sends points through the harness and then reads the button itself, the taps counter or the
 * recorded events. The counters are fixture members filled by lambdas, so loops that tap
 * repeatedly reset them or remove the old button first. Tests that need another screen call
 * useScreen before creating the button, because sizes and expected values are taken from MyScale
 * afterwards.
 */
#include "WidgetFixture.h"

#include "engine/BitmapFontLabel.h"
#include "engine/TextureCache.h"
#include "engine/TtfLabel.h"
#include "widgets/MyButton.h"
#include "widgets/WidgetUtil.h"

#include <vector>

using engine::Vec2;

namespace {

class MyButtonTest : public WidgetFixture {
protected:
    // A button of the given on-screen size at the window centre, counting its handler's calls.
    engine::Ptr<MyButton> addButton(const std::string& images, float width, float height,
                                    const std::string& icon = "", const std::string& text = "",
                                    const std::string& font = "fonts/amaranth.ttf") {
        // The handler captures the fixture, so buttons made here all add to the same taps. A test
        // that must tell two buttons apart, or needs the full-scale flag, calls MyButton::create
        // itself.
        engine::Ptr<MyButton> button = MyButton::create(
            root.get(), [this](engine::Ref*, engine::ControlEvent) { ++taps; }, images,
            engine::Color3B::white(), icon, text, font, 70, width, height, -1, false);
        button->setPosition(centre);
        root->addChild(button);
        return button;
    }

    // Records every control event the button sends, in order.
    void recordEvents(MyButton* button) {
        // ~0u sets every bit of the mask, so no kind of event is filtered out. This handler is
        // added beside the one given at creation, so taps keeps counting. Call it before the first
        // touch, or the early events are missing from the list.
        button->addTargetWithActionForControlEvents(
            root.get(), [this](engine::Ref*, engine::ControlEvent e) { events.push_back(e); }, ~0u);
    }

    // A fixed point for the default window. It does not change when a test calls useScreen.
    Vec2 centre{768, 1024};
    int taps = 0;
    std::vector<engine::ControlEvent> events;
};

TEST_F(MyButtonTest, TapCountsUpToFiftyUnitsOfTravelAndNotOneMore) {
    struct Case {
        bool fullScale;
        float travel;
        int taps;
    };
    // A mid-size device: the full scale is larger, and a full-scale button measures travel by it.
    MyScale = 0.6f;
    // The limit is 50 units times the scale the button measures by: 50 * 0.6 = 30 for an ordinary
    // button and 50 * 0.8 = 40 for a full-scale one. The cases sit exactly on each limit, which
    // still taps, and one unit past it, which does not.
    MyScaleFull = 0.8f;
    for (Case c : {Case{false, 30, 1}, Case{false, 31, 0}, Case{true, 40, 1}, Case{true, 41, 0}}) {
        // Every round's handler adds to this one member, so it has to start again from zero.
        taps = 0;
        engine::Ptr<MyButton> button = MyButton::create(
            root.get(), [this](engine::Ref*, engine::ControlEvent) { ++taps; }, "button_rectangle_blue.png",
            engine::Color3B::white(), "", "", "", 0, 400, 230, -1, c.fullScale);
        button->setPosition(centre);
        root->addChild(button);
        // Travel is counted along both axes: part sideways, the rest upwards.
        const float across = 25;
        // The second leg is what remains of the travel after 25 sideways: 5, 6, 15 or 16 units
        // upwards. A straight-line measure would give about 25.5 for the first case instead of 30,
        // so the sum of both axes is what is tested.
        harness->drag({centre, centre + Vec2(across, 0), centre + Vec2(across, c.travel - across)});
        EXPECT_EQ(taps, c.taps) << "full scale " << c.fullScale << ", travel " << c.travel;
        EXPECT_FALSE(button->isPushed());
        // The next round puts its button at the same point, and its touches must not meet this
        // one.
        button->removeFromParent();
    }
}

TEST_F(MyButtonTest, TravelDropsTheFractionOfEveryMoveBeforeCounting) {
    engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png", 400, 230);
    std::vector<Vec2> path{centre};
    for (int i = 1; i <= 100; ++i) {
        // The finger alternates between 0.9 and 0, so each of the 100 moves is 0.9 long. Added up
        // as they are they would make 90 units; cut to whole units one by one they add nothing, so
        // the total stays 0 and the release is still a tap.
        path.push_back(centre + Vec2(0.9f * static_cast<float>(i % 2), 0));
    }
    harness->drag(path);
    EXPECT_EQ(button->getTotalMove(), 0);
    EXPECT_EQ(taps, 1);
}

TEST_F(MyButtonTest, LeavingAndLiftingOutsideSendsUpOutsideButNeverTheOwner) {
    // At 60 wide the button reaches 30 units either side of its centre, so an offset of 10 is
    // inside while 45 and 46 are outside.
    engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png", 60, 40);
    recordEvents(button);
    harness->touchDown(centre);
    harness->touchMove(centre + Vec2(10, 0));
    harness->touchMove(centre + Vec2(45, 0));
    harness->touchMove(centre + Vec2(46, 0));
    harness->touchUp(centre + Vec2(46, 0));
    using E = engine::ControlEvent;
    // The first point beyond the edge gives the exit event and the following one the drag-outside
    // event, which is why two outside moves are needed. The order is part of the check.
    EXPECT_EQ(events,
              (std::vector<E>{engine::kControlEventTouchDown, engine::kControlEventTouchDragInside,
                              engine::kControlEventTouchDragExit, engine::kControlEventTouchDragOutside,
                              engine::kControlEventTouchUpOutside}));
    EXPECT_EQ(taps, 0);
    EXPECT_FALSE(button->isHighlighted());
}

TEST_F(MyButtonTest, ComingBackInsideHighlightsAgainAndCancelEndsThePress) {
    engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png", 60, 40);
    recordEvents(button);
    harness->touchDown(centre);
    // 40 is past the half width of 30, so this move leaves the button and the next one enters it
    // again.
    harness->touchMove(centre + Vec2(40, 0));
    harness->touchMove(centre);
    EXPECT_TRUE(button->isHighlighted());
    harness->touchCancel(centre);
    EXPECT_EQ(events.back(), engine::kControlEventTouchCancel);
    // Index 2 follows the touch down at 0 and the exit at 1.
    EXPECT_EQ(events[2], engine::kControlEventTouchDragEnter);
    EXPECT_FALSE(button->isPushed());
    EXPECT_EQ(button->getState(), engine::kControlStateNormal);
    EXPECT_EQ(taps, 0);
}

TEST_F(MyButtonTest, TwoImagesShowTheSecondWhileSelectedAndSelectionStopsDragTracking) {
    engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png|button_rectangle_red.png", 400, 230);
    engine::NineSliceSprite* normal = button->getBackgroundSpriteForState(engine::kControlStateNormal);
    engine::NineSliceSprite* selected = button->getBackgroundSpriteForState(engine::kControlStateSelected);
    // The list is split at the bar and the second image serves the selected state. The visibility
    // checks below mean nothing if both states share a sprite, so the test stops here in that
    // case.
    ASSERT_NE(normal, selected);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(selected->isVisible());

    button->setSelected(true);
    EXPECT_EQ(button->getBackgroundSprite(), selected);
    EXPECT_TRUE(selected->isVisible());
    EXPECT_FALSE(normal->isVisible());

    recordEvents(button);
    harness->touchDown(centre);
    harness->touchMove(centre + Vec2(5, 0));
    harness->touchMove(centre + Vec2(10, 0));
    // While the button is selected the two moves send nothing, so the list holds just the touch
    // down. The press itself is still followed, and the release below counts as a tap.
    EXPECT_EQ(events, std::vector<engine::ControlEvent>{engine::kControlEventTouchDown});
    EXPECT_FALSE(button->isHighlighted());
    harness->touchUp(centre + Vec2(10, 0));
    EXPECT_EQ(taps, 1);

    button->setSelected(false);
    EXPECT_EQ(button->getBackgroundSprite(), normal);
}

TEST_F(MyButtonTest, ImageListsRegisterTheirStatesAndOtherCountsGiveAnUntouchableButton) {
    using Table = std::vector<unsigned>;
    struct Case {
        std::string images;
        Table states;
    };
    const std::string b = "button_rectangle_blue.png";
    // One, two and four images are accepted counts; three is not and leaves the table empty. In
    // the four-image table 9 is 8 + 1 and 10 is 8 + 2, so the last two keys combine the bit from
    // the two-image case with the first two keys.
    for (const Case& c :
         {Case{b, {1}}, Case{b + "|" + b, {1, 8}}, Case{b + "|" + b + "|" + b + "|" + b, {1, 2, 9, 10}},
          Case{b + "|" + b + "|" + b, {}}}) {
        engine::Ptr<MyButton> button = addButton(c.images, 400, 230);
        Table states;
        for (const auto& entry : button->getBackgroundSpriteDispatchTable()) {
            states.push_back(entry.first);
        }
        // Vectors compare in order, so this also relies on the table being walked in rising key
        // order.
        EXPECT_EQ(states, c.states) << c.images;
        if (c.states.empty()) {
            // The requested 400 by 230 is not applied when no image is registered. With a size of
            // zero the tap finds nothing to hit.
            EXPECT_EQ(button->getContentSize(), engine::Size(0, 0));
            harness->tap(centre);
            EXPECT_EQ(taps, 0);
        }
        button->removeFromParent();
    }
}

TEST_F(MyButtonTest, OnlyANonWhiteColourTintsTheImagesOfEveryState) {
    const std::string b = "button_rectangle_blue.png";
    const std::string four = b + "|" + b + "|" + b + "|" + b;
    // Four images fill four states, so the loops below see more than the normal one. Neither
    // button is added to root, as the sprites' colours can be read without it.
    engine::Ptr<MyButton> plain = MyButton::create(root.get(), nullptr, four, engine::Color3B::white(), "",
                                                   "", "", 0, 400, 230, -1, false);
    engine::Ptr<MyButton> tinted = MyButton::create(root.get(), nullptr, four, engine::Color3B{200, 10, 20},
                                                    "", "", "", 0, 400, 230, -1, false);
    for (const auto& entry : plain->getBackgroundSpriteDispatchTable()) {
        EXPECT_EQ(entry.second->getColor(), engine::Color3B::white());
    }
    for (const auto& entry : tinted->getBackgroundSpriteDispatchTable()) {
        EXPECT_EQ(entry.second->getColor(), (engine::Color3B{200, 10, 20})) << "state " << entry.first;
    }
}

TEST_F(MyButtonTest, IconAndLabelSitSideBySideExceptWithTheDropDownArrow) {
    struct Case {
        std::string icon;
        float iconX;
        float labelX;
        float labelAnchorX;
    };
    const float w = 900;
    // With the ordinary icon the label is anchored at its left edge, at 215, to the right of the
    // icon at 130. With the arrow the icon moves to 900 - 120 = 780 and the label is centred on
    // 450.
    for (const Case& c : {Case{"settings.png", 130, 215, 0}, Case{"arrow_down.png", w - 120, w / 2, 0.5f}}) {
        engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png", w, 230, c.icon, "Size");
        EXPECT_EQ(button->getContentSize().width, w);
        EXPECT_FLOAT_EQ(button->getMySprite()->getPositionX(), c.iconX) << c.icon;
        EXPECT_FLOAT_EQ(button->getMyLabel()->getPositionX(), c.labelX) << c.icon;
        EXPECT_FLOAT_EQ(button->getMyLabel()->getAnchorPoint().x, c.labelAnchorX) << c.icon;
        // Half of the height of 230, in both layouts.
        EXPECT_FLOAT_EQ(button->getMySprite()->getPositionY(), 115);
        EXPECT_EQ(button->isArrowLayout(), c.icon == "arrow_down.png");
    }
}

TEST_F(MyButtonTest, DisablingDimsALoneIconOrATrueTypeLabelButNeverABitmapLabel) {
    engine::Ptr<MyButton> iconOnly = addButton("button_round.png", 0, 0, "settings.png");
    engine::Ptr<MyButton> iconAndText =
        addButton("button_rectangle_blue.png", 900, 230, "settings.png", "Play");
    engine::Ptr<MyButton> bitmap =
        addButton("button_rectangle_blue.png", 400, 230, "", "Play", "fonts/amaranth_regular.fnt");
    for (MyButton* b : {iconOnly.get(), iconAndText.get(), bitmap.get()}) {
        b->setEnabled(false);
    }
    // An icon without text is dimmed itself; next to a label the icon keeps full opacity and the
    // label is dimmed instead.
    EXPECT_EQ(iconOnly->getMySprite()->getOpacity(), 70);
    EXPECT_EQ(iconAndText->getMySprite()->getOpacity(), 255);
    EXPECT_EQ(iconAndText->getMyLabel()->getOpacity(), 70);
    // The .fnt font name leads to a bitmap label. This is asserted first because the two checks
    // after it describe that kind of label.
    ASSERT_NE(dynamic_cast<engine::BitmapFontLabel*>(bitmap->getMyLabel()), nullptr);
    EXPECT_EQ(bitmap->getMyLabel()->getOpacity(), 255);
    // This 70 is a scale, equal to the number addButton passes after the font name, and not the
    // dimmed opacity used above.
    EXPECT_FLOAT_EQ(bitmap->getMyLabel()->getScale(), 70);

    iconOnly->setEnabled(true);
    EXPECT_EQ(iconOnly->getMySprite()->getOpacity(), 255);
}

TEST_F(MyButtonTest, ADisabledButtonLetsTheTouchThroughAndADisabledPressOnlyDropsItsHighlight) {
    engine::Ptr<MyButton> behind = addButton("button_rectangle_blue.png", 400, 230);
    int frontTaps = 0;
    engine::Ptr<MyButton> front = MyButton::create(
        root.get(), [&](engine::Ref*, engine::ControlEvent) { ++frontTaps; }, "button_rectangle_red.png",
        engine::Color3B::white(), "", "", "", 0, 400, 230, -1, false);
    front->setPosition(centre);
    // Added after the other button at the same point, so it is the one that gets the touch while
    // enabled.
    root->addChild(front);

    harness->tap(centre);
    EXPECT_EQ(frontTaps, 1);
    EXPECT_EQ(taps, 0);

    front->setEnabled(false);
    harness->tap(centre);
    EXPECT_EQ(frontTaps, 1);
    EXPECT_EQ(taps, 1);

    harness->touchDown(centre);
    // Disabling in mid-press removes the highlight, but the button stays pushed until the finger
    // lifts. The touch up below is therefore still needed to end the press.
    behind->setEnabled(false);
    harness->touchMove(centre + Vec2(1, 0));
    EXPECT_FALSE(behind->isHighlighted());
    EXPECT_TRUE(behind->isPushed());
    harness->touchUp(centre + Vec2(1, 0));
    EXPECT_FALSE(behind->isPushed());
}

TEST_F(MyButtonTest, PressingZoomsFromTheRestingScaleTimesZoomFactor) {
    useScreen(720, 1280, 4.7f);
    const float s = MyScale;
    engine::Ptr<MyButton> button = addButton("button_round_big_green.png", 0, 0);
    EXPECT_FLOAT_EQ(button->getScale(), s);
    button->setZoomFactor(1.2f);
    harness->touchDown(button->getPosition());
    harness->advance(0.1);
    // The resting scale becomes 1.2 * s and a press adds a tenth of that: 1.2 * 1.1 = 1.32. The
    // release must return to 1.2 * s, not to s.
    EXPECT_NEAR(button->getScale(), 1.32f * s, 1e-5);
    harness->touchUp(button->getPosition());
    harness->advance(0.1);
    EXPECT_NEAR(button->getScale(), 1.2f * s, 1e-5);
}

TEST_F(MyButtonTest, RequestedSizeIsTheOnScreenSizeOnEitherAssetSet) {
    struct Case {
        float width, height, deviceSize;
    };
    for (Case c : {Case{480, 800, 4.0f}, Case{720, 1280, 4.7f}, Case{1080, 1920, 6.0f}}) {
        useScreen(c.width, c.height, c.deviceSize);
        // MyScale is read after useScreen so that the request matches the screen just set.
        engine::Ptr<MyButton> button = addButton("button_rectangle_blue.png", 400 * MyScale, 230 * MyScale);
        // The bounding box includes the node's scale, so the result must be the same whatever size
        // the loaded image has.
        engine::Rect box = button->boundingBox();
        EXPECT_NEAR(box.size.width, 400 * MyScale, 0.01) << c.width;
        EXPECT_NEAR(box.size.height, 230 * MyScale, 0.01) << c.width;
    }
}

TEST_F(MyButtonTest, WithoutASizeTheImageKeepsItsOwnAndSetTextReplacesTheLabel) {
    engine::Ptr<MyButton> button = addButton("button_round.png", 0, 0, "", "Old");
    // Zero width and height ask for no resizing.
    EXPECT_EQ(button->getContentSize(), engine::Size(200, 200));
    button->SetText("New");
    // The label is fetched again after SetText, since a pointer taken earlier could refer to the
    // replaced one.
    EXPECT_EQ(dynamic_cast<engine::TtfLabel*>(button->getMyLabel())->getString(), "New");
    engine::Ptr<MyButton> bare = addButton("button_round.png", 0, 0);
    // A button created without text has no label, and setting text later does not create one.
    bare->SetText("ignored");
    EXPECT_EQ(bare->getMyLabel(), nullptr);
}

TEST_F(MyButtonTest, BackButtonTouchesTheBottomLeftCorner) {
    useScreen(720, 1280, 4.7f);
    int backs = 0;
    engine::Ptr<MyButton> back = WidgetUtil::CreateBtnPrevScreen(
        root.get(), [&](engine::Ref*, engine::ControlEvent) { ++backs; }, false);
    // No position is set here: the helper has already placed the button, and the test checks that
    // place.
    root->addChild(back, 100);
    engine::Rect box = back->boundingBox();
    EXPECT_NEAR(box.getMinX(), 0, 0.01);
    EXPECT_NEAR(box.getMinY(), 0, 0.01);
    EXPECT_NEAR(box.size.width, 200 * MyScale, 0.01);
    harness->tap(Vec2(5, 5));
    EXPECT_EQ(backs, 1);
}

} // namespace
