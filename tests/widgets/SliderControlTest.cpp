/*
 * Checks a slider with values 5 to 9, starting at 7, through direct calls and simulated touches.
 * The fixture puts it at a known centre and measures half the track's width, so touches can be
 * given as fractions of the track. The slider's callback appends to changes, which lets a test
 * tell reported changes from silent ones made by SetValue with false.
 */
#include "WidgetFixture.h"

#include "widgets/MyButton.h"
#include "widgets/SliderControl.h"

using engine::Vec2;

namespace {

class SliderControlTest : public WidgetFixture {
protected:
    // The base SetUp must run first, as it creates root. The callback reads slider, which is
    // assigned only when SliderWithFiles returns, so a call during creation would find it null.
    void SetUp() override {
        WidgetFixture::SetUp();
        slider = SliderControl::SliderWithFiles("slider_track.png", "slider_knob.png", 5, 9, 7,
                                                [this](engine::Ref* sender) {
                                                    EXPECT_EQ(sender, slider.get());
                                                    changes.push_back(slider->GetValue());
                                                });
        ASSERT_NE(slider, nullptr);
        slider->setPosition(centre);
        root->addChild(slider);
        half = slider->getTrackWidth() / 2;
    }

    // Turns a track fraction into a world position: 0 is the left end, 0.5 the centre and 1 the
    // right end. Fractions outside that range give points beyond the ends.
    Vec2 onTrack(float fraction) const { return centre + Vec2(-half + fraction * 2 * half, 0); }

    engine::Ptr<SliderControl> slider;
    Vec2 centre{768, 1024};
    float half = 0;
    std::vector<int> changes;
};

// Five values leave four steps, and positions round down: 0.49 is 1.96 steps and gives 6, while
// 0.51 is 2.04 steps and gives 7. The top value is reached only at the right end.
TEST_F(SliderControlTest, EachValueBelowTheTopCoversAQuarterOfTheTrack) {
    ASSERT_GT(half, 0);
    struct Case {
        float fraction;
        int value;
    };
    for (Case c : {Case{0, 5}, Case{0.24f, 5}, Case{0.26f, 6}, Case{0.49f, 6}, Case{0.51f, 7}, Case{0.74f, 7},
                   Case{0.76f, 8}, Case{0.99f, 8}, Case{1.0f, 9}}) {
        slider->setValueByX(-half + c.fraction * 2 * half);
        EXPECT_EQ(slider->GetValue(), c.value) << c.fraction;
    }
    slider->SetValue(9, false);
    EXPECT_FLOAT_EQ(slider->getKnobSprite()->getPositionX(), half);
    slider->SetValue(5, false);
    EXPECT_FLOAT_EQ(slider->getKnobSprite()->getPositionX(), -half);
}

// The moves to 0.55 and 0.6 stay at 7 and report nothing. Then 0.8 gives 8 and 1.0 gives 9, and
// going further adds no report. On the way back 0.9 gives 8, and 0.3 jumps straight to 6 without
// reporting 7.
TEST_F(SliderControlTest, DraggingPastBothEndsReportsEachChangeOnce) {
    harness->touchDown(onTrack(0.5f));
    for (float f : {0.55f, 0.6f, 0.8f, 1.0f, 1.5f, 3.0f}) {
        harness->touchMove(onTrack(f));
    }
    EXPECT_EQ(slider->GetValue(), 9);
    for (float f : {0.9f, 0.3f, -1.0f, -3.0f}) {
        harness->touchMove(onTrack(f));
    }
    harness->touchUp(onTrack(-3.0f));
    EXPECT_EQ(slider->GetValue(), 5);
    EXPECT_EQ(changes, (std::vector<int>{8, 9, 8, 6, 5}));
    EXPECT_FALSE(slider->isDragging());
}

TEST_F(SliderControlTest, TheTouchAreaReachesBeyondTheTrackAndOnlyStartsCount) {
    struct Case {
        Vec2 offset;
        bool claimed;
    };
    for (Case c :
         {Case{Vec2(half + 150, 0), true}, Case{Vec2(-half - 150, 0), true}, Case{Vec2(0, 100), true},
          Case{Vec2(0, -100), true}, Case{Vec2(half + 151, 0), false}, Case{Vec2(0, 101), false}}) {
        harness->touchDown(centre + c.offset);
        EXPECT_EQ(slider->isDragging(), c.claimed) << c.offset.x << "," << c.offset.y;
        harness->touchMove(onTrack(0));
        harness->touchUp(onTrack(0));
        EXPECT_EQ(slider->GetValue(), c.claimed ? 5 : 7);
        // Puts the start value back for the next case, as a claimed drag has left the slider at 5.
        slider->SetValue(7, false);
    }
}

TEST_F(SliderControlTest, ATapChangesNothingAndAHiddenSliderIgnoresTouches) {
    harness->tap(onTrack(0.95f));
    EXPECT_EQ(slider->GetValue(), 7);
    slider->SetValue(9, false);
    EXPECT_TRUE(changes.empty());

    slider->setVisible(false);
    harness->drag({onTrack(0.5f), onTrack(0)});
    EXPECT_EQ(slider->GetValue(), 9);
    EXPECT_TRUE(changes.empty());
}

// Button and slider share one centre, and the button is added later, yet the tap must not reach it
// until the slider is hidden.
TEST_F(SliderControlTest, TheSliderIsOfferedTouchesAheadOfButtons) {
    int taps = 0;
    engine::Ptr<MyButton> button = MyButton::create(
        root.get(), [&](engine::Ref*, engine::ControlEvent) { ++taps; }, "button_rectangle_blue.png",
        engine::Color3B::white(), "", "", "", 0, 400, 230, -1, false);
    button->setPosition(centre);
    root->addChild(button);
    harness->tap(centre);
    EXPECT_EQ(taps, 0);
    slider->setVisible(false);
    harness->tap(centre);
    EXPECT_EQ(taps, 1);
}

TEST_F(SliderControlTest, AMissingImageGivesNoSlider) {
    EXPECT_EQ(SliderControl::SliderWithFiles("no_such_track.png", "slider_knob.png", 5, 9, 5, nullptr),
              nullptr);
}

} // namespace
