/*
 * Exercises the dialog from its opening to its answer: layout, button images and text sizes, the
 * entrance, replacement, and the shielding of the screen behind it. The fixture owns one dialog
 * whose handler stores the answer of each closing in a list, so a test can check both what was
 * answered and that nothing was. Expected positions are written in design units times S, on a
 * screen 720 by 1280 whose centre is at 360, 640. Since elements slide in after Show, tests
 * advance the clock before measuring or tapping them.
 */
#include "WidgetFixture.h"

#include "engine/TextureCache.h"
#include "engine/TtfLabel.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

using engine::Vec2;

namespace {

class DialogLayerTest : public WidgetFixture {
protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        useScreen(720, 1280, 4.7f);
        // S is a copy and does not follow MyScale, so a test that switches to another screen has
        // to read it again.
        S = MyScale;
        // The handler reads dialog through this when it runs, by which time the member has been
        // assigned. clickedNo holds the index of the tapped button, or -1 for the close button.
        dialog = DialogLayer::create([this](engine::Ref* sender) {
            EXPECT_EQ(sender, dialog.get());
            answers.push_back(dialog->clickedNo);
        });
        root->addChild(dialog);
    }

    // Shows a dialog with its buttons side by side and without a close button. The 0.2 seconds
    // outlast the entrance, which is over after 0.15, so positions are final when this returns.
    void showRow(const std::string& buttons) {
        dialog->Show(DialogResetProgress, "msg_reset_progress", "msg_reset_progress_text", buttons, false,
                     false);
        harness->advance(0.2);
    }

    float screenX(const MyButton* b) const { return b->getPositionX(); }
    // Gives null when the label is missing or of another type, so tests check it before use.
    const engine::TtfLabel* buttonLabel(const MyButton* b) const {
        return dynamic_cast<const engine::TtfLabel*>(b->getMyLabel());
    }
    // Compares texture pointers, which works because the cache hands back the same texture for a
    // path it has already loaded.
    bool hasBackground(const MyButton* b, const std::string& image) const {
        return b->getBackgroundSprite()->getTexture() ==
               engine::TextureCache::instance().addImage(TarnoUtil::GetFilePath(image, S)).get();
    }

    float S = 1;
    engine::Ptr<DialogLayer> dialog;
    std::vector<int> answers;
};

// The centres lie 2 * 185 = 370 units apart and each button is 400 wide, so the pair spans 370 +
// 400 = 770 and overlaps by 30.
TEST_F(DialogLayerTest, TwoButtonsInARowOverlapAroundTheCentre) {
    showRow("msg_yes|msg_no");
    const auto& buttons = dialog->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(screenX(buttons[0]), 360 - 185 * S, 1e-3);
    EXPECT_NEAR(screenX(buttons[1]), 360 + 185 * S, 1e-3);
    EXPECT_NEAR(buttons[1]->boundingBox().getMaxX() - buttons[0]->boundingBox().getMinX(), 770 * S, 0.01);
    EXPECT_NEAR(dialog->getFrame()->boundingBox().size.width, 1300 * S, 0.01);
    EXPECT_EQ(buttons[0]->getTag(), 0);
    EXPECT_EQ(buttons[1]->getTag(), 1);
    EXPECT_TRUE(hasBackground(buttons[0], "button_rectangle_blue.png"));
    EXPECT_TRUE(hasBackground(buttons[1], "button_rectangle_red.png"));
    ASSERT_NE(buttonLabel(buttons[0]), nullptr) << "the text table is part of the build's assets";
    EXPECT_EQ(buttonLabel(buttons[0])->getString(), MyStrings["msg_yes"]);
    EXPECT_FLOAT_EQ(buttonLabel(buttons[0])->getFontSize(), 70);
    EXPECT_EQ(DialogCurrent, DialogResetProgress);
}

// Against the dialog with two buttons, the frame grows from 1300 to 1450 units and the font
// shrinks from 70 to 60. The spacing stays at 370, with the middle button on the centre line.
TEST_F(DialogLayerTest, ThreeButtonsWidenTheFrameAndShrinkTheirText) {
    DialogLayer::CheckRateApp(dialog);
    harness->advance(0.2);
    ASSERT_TRUE(dialog->isShowing);
    EXPECT_EQ(DialogCurrent, DialogRateApp);
    EXPECT_NEAR(dialog->getFrame()->boundingBox().size.width, 1450 * S, 0.01);
    const auto& buttons = dialog->getButtons();
    ASSERT_EQ(buttons.size(), 3u);
    const char* images[] = {"button_rectangle_green_dark.png", "button_rectangle_blue.png",
                            "button_rectangle_blue.png"};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(buttons[i]->getTag(), i);
        ASSERT_NE(buttonLabel(buttons[i]), nullptr);
        EXPECT_FLOAT_EQ(buttonLabel(buttons[i])->getFontSize(), 60);
        EXPECT_TRUE(hasBackground(buttons[i], images[i])) << i;
    }
    EXPECT_NEAR(screenX(buttons[1]), 360, 1e-3);
    EXPECT_NEAR(screenX(buttons[2]) - screenX(buttons[0]), 2 * 370 * S, 1e-3);
}

// With "Ignore" stored as the preference, the check must leave the dialog closed and without
// children.
TEST_F(DialogLayerTest, TheRatingPromptWaitsForItsTime) {
    TarnoUtil::SetPrefString("RateApp", "Ignore");
    DialogLayer::CheckRateApp(dialog);
    EXPECT_FALSE(dialog->isShowing);
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

// The last argument of Show asks for a column: buttons 900 units wide, their centres 210 apart. As
// y grows upward, the first button having the larger y means that it is on top.
TEST_F(DialogLayerTest, AColumnStacksWideButtonsFirstOnTop) {
    dialog->Show(DialogAlmostThere, "msg_almost_there", "msg_almost_there_text",
                 "msg_keep_playing|msg_get_hint", false, true);
    harness->advance(0.2);
    const auto& buttons = dialog->getButtons();
    ASSERT_EQ(buttons.size(), 2u);
    EXPECT_NEAR(buttons[0]->boundingBox().size.width, 900 * S, 0.01);
    EXPECT_NEAR(buttons[0]->getPositionY() - buttons[1]->getPositionY(), 210 * S, 1e-3);
    EXPECT_FLOAT_EQ(screenX(buttons[0]), 360);
    EXPECT_NEAR(dialog->getFrame()->boundingBox().size.width, 1300 * S, 0.01);
}

// The text is 80 units high just for the title given as a key of the string table; a literal title
// or none leaves it at 60. An empty title creates no label at all. In literal texts each bar
// becomes a line break.
TEST_F(DialogLayerTest, TheTitleDecidesTheTextSizeAndLiteralTextsBreakAtBars) {
    struct Case {
        std::string title;
        bool titleShown;
        float textSize;
    };
    for (const Case& c :
         {Case{"", false, 60}, Case{"Hints Awarded", true, 60}, Case{"msg_saved_level", true, 80}}) {
        dialog->Show(DialogHintsAwarded, c.title, "first|second", "msg_ok", false, false);
        auto* text = dynamic_cast<engine::TtfLabel*>(dialog->getTextLabel());
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getString(), "first\nsecond");
        EXPECT_FLOAT_EQ(text->getFontSize(), c.textSize * S) << c.title;
        EXPECT_EQ(text->getDimensions().width, 900 * S);
        EXPECT_EQ(dialog->getTitleLabel() != nullptr, c.titleShown) << c.title;
        if (auto* title = dynamic_cast<engine::TtfLabel*>(dialog->getTitleLabel())) {
            // A key is replaced by its entry in the table, while other text is shown as it was
            // passed.
            EXPECT_EQ(title->getString(),
                      c.title == "msg_saved_level" ? MyStrings["msg_saved_level"] : c.title);
            EXPECT_EQ(title->getColor(), (engine::Color3B{169, 197, 248}));
        }
        dialog->Hide();
    }
}

// Repeats the layout by hand, going down from the title: each centre is half the heights of two
// neighbours plus a gap below the one before. Distances run downward and positions upward, hence
// the subtraction from 1280. With S = 1 and a text 200 high, textY is 156 + 60 = 216, buttonsY is
// 215 + 216 + 100 = 531, bottom is 646 and top is 640 - 323 + 30 = 347. The title then sits at
// 933, the text at 717, the buttons at 402, and the frame is 1146 high.
TEST_F(DialogLayerTest, TheLayoutStacksTitleTextAndButtonsInsideTheFrame) {
    dialog->Show(DialogSavedLevel, "msg_saved_level", "msg_saved_level_text", "msg_ok", false, false);
    harness->advance(0.2);
    const float th = dialog->getTextLabel()->getContentSize().height;
    const float B = 230 * S;
    const float textY = (112 * S + th) / 2 + 60 * S;
    const float buttonsY = (th + B) / 2 + textY + 100 * S;
    const float bottom = B / 2 + buttonsY;
    const float top = 640 - bottom / 2 + 30 * S;
    EXPECT_NEAR(dialog->getTitleLabel()->getPositionY(), 1280 - top, 1e-3);
    EXPECT_NEAR(dialog->getTextLabel()->getPositionY(), 1280 - (textY + top), 1e-3);
    EXPECT_NEAR(dialog->getButtons()[0]->getPositionY(), 1280 - (buttonsY + top), 1e-3);
    engine::Rect frame = dialog->getFrame()->boundingBox();
    EXPECT_NEAR(frame.size.height, bottom + 500 * S, 0.01);
    EXPECT_NEAR(frame.getMidY(), 640, 1e-3);
    EXPECT_TRUE(hasBackground(dialog->getButtons()[0], "button_rectangle_green_dark.png"));
}

TEST_F(DialogLayerTest, AButtonTapHidesTheDialogAndReportsItsIndex) {
    showRow("msg_yes|msg_no");
    harness->tap(dialog->getButtons()[1]->getPosition());
    EXPECT_EQ(answers, std::vector<int>{1});
    EXPECT_FALSE(dialog->isShowing);
    // Closing takes away the backdrop and the frame along with the buttons, leaving the layer
    // empty for the next Show.
    EXPECT_EQ(dialog->getChildrenCount(), 0u);

    // The owner may show the next dialog from its handler.
    showRow("msg_yes|msg_no");
    harness->tap(dialog->getButtons()[0]->getPosition());
    EXPECT_EQ(answers, (std::vector<int>{1, 0}));
}

// Calling Show on an open dialog must clear the earlier one without running the handler. Counting
// children by type shows that neither its two buttons nor its backdrop stayed behind under the new
// ones.
TEST_F(DialogLayerTest, ASecondShowReplacesTheDialogStillUp) {
    showRow("msg_yes|msg_no");
    dialog->Show(DialogProgressReset, "", "msg_progress_reset", "msg_ok", false, false);
    harness->advance(0.2);
    int buttons = 0, backdrops = 0;
    for (const auto& child : dialog->getChildren()) {
        buttons += dynamic_cast<MyButton*>(child.get()) != nullptr;
        backdrops += dynamic_cast<CatchAllLayer*>(child.get()) != nullptr;
    }
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(backdrops, 1);
    EXPECT_TRUE(answers.empty()) << "the replaced dialog does not answer";
    harness->tap(dialog->getButtons()[0]->getPosition());
    EXPECT_EQ(answers, std::vector<int>{0});
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

TEST_F(DialogLayerTest, TheCloseButtonAnswersMinusOneAndATapBesideTheFrameNobody) {
    dialog->Show(DialogUnlockPack, "Pack", "Unlock it?", "msg_unlock|msg_cancel", true, false);
    harness->advance(0.2);
    MySprite* close = dialog->getCloseSprite();
    ASSERT_NE(close, nullptr);
    engine::Rect frame = dialog->getFrame()->boundingBox();
    EXPECT_NEAR(close->getPositionX(), frame.getMaxX() - 120 * S, 1e-3);
    EXPECT_NEAR(close->getPositionY(), frame.getMaxY() - 140 * S, 1e-3);

    // One tap goes to the corner of the screen and one onto the frame, just under its top edge.
    // Neither may close the dialog or produce an answer.
    harness->tap(Vec2(10, 10));
    harness->tap(Vec2(frame.getMidX(), frame.getMaxY() - 5));
    EXPECT_TRUE(answers.empty());
    EXPECT_TRUE(dialog->isShowing);

    harness->tap(close->getPosition());
    EXPECT_EQ(answers, std::vector<int>{-1});
    EXPECT_FALSE(dialog->isShowing);
}

// The button behind the dialog is large enough for a tap at (100, 100) to hit it. The last tap
// proves this: without it, a count of 0 while the dialog is up could simply mean that the taps had
// missed.
TEST_F(DialogLayerTest, TheBackdropShieldsTheScreenUntilTheDialogCloses) {
    int screenTaps = 0;
    engine::Ptr<MyButton> screenButton = MyButton::create(
        root.get(), [&](engine::Ref*, engine::ControlEvent) { ++screenTaps; }, "button_rectangle_blue.png",
        engine::Color3B::white(), "", "", "", 0, 700, 1200, -1, false);
    screenButton->setPosition(360, 640);
    root->addChild(screenButton);
    showRow("msg_ok");
    harness->tap(Vec2(100, 100));
    // The middle of the frame lies over the middle of the screen button, so this tap tests the
    // frame as the one before tests the backdrop beside it.
    harness->tap(Vec2(360, 640));
    EXPECT_EQ(screenTaps, 0);
    harness->tap(dialog->getButtons()[0]->getPosition());
    EXPECT_EQ(answers, std::vector<int>{0});
    harness->tap(Vec2(100, 100));
    EXPECT_EQ(screenTaps, 1);
}

// The first checks run before the clock moves, when the button still stands 150 units left of its
// place and is fully transparent. After 0.15 seconds it has arrived.
TEST_F(DialogLayerTest, EveryElementSlidesInWhileTheBackdropDims) {
    dialog->Show(DialogUnlockPack, "Pack", "Unlock it?", "msg_unlock|msg_cancel", true, false);
    engine::Node* button = dialog->getButtons()[0];
    const float shift = 150 * S;
    const float finalX = 360 - 185 * S;
    EXPECT_NEAR(button->getPositionX(), finalX - shift, 1e-3);
    EXPECT_EQ(button->getOpacity(), 0);
    EXPECT_EQ(dialog->getCatchAll()->getOpacity(), 0);
    harness->advance(0.15);
    EXPECT_NEAR(button->getPositionX(), finalX, 1e-3);
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (engine::Node* element : {dialog->getFrame(), dialog->getTitleLabel(), dialog->getTextLabel(),
                                  static_cast<engine::Node*>(dialog->getCloseSprite()), button}) {
        EXPECT_EQ(element->getOpacity(), 255);
    }
    // The backdrop stops at 100 of 255, so the screen behind stays visible through it.
    EXPECT_EQ(dialog->getCatchAll()->getOpacity(), 100);
}

// No time passes between SetText and the checks. An entrance started again would therefore show up
// as a shifted button or an opacity of 0.
TEST_F(DialogLayerTest, ANewTextIsLaidOutInPlaceWithoutTheEntrance) {
    dialog->Show(DialogUnlockPack, "Pack", "Unlock it?", "msg_unlock|msg_cancel", true, false);
    harness->advance(0.2);
    const float shortFrame = dialog->getFrame()->boundingBox().size.height;
    dialog->SetText("One|two|three");
    auto* text = dynamic_cast<engine::TtfLabel*>(dialog->getTextLabel());
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->getString(), "One\ntwo\nthree");
    EXPECT_EQ(DialogCurrent, DialogUnlockPack);
    engine::Rect frame = dialog->getFrame()->boundingBox();
    // Three lines in place of one make the frame higher, and it has to grow evenly to both sides
    // to keep its middle at 640.
    EXPECT_GT(frame.size.height, shortFrame);
    EXPECT_NEAR(frame.getMidY(), 640, 1e-3);
    ASSERT_NE(dialog->getCloseSprite(), nullptr);
    ASSERT_EQ(dialog->getButtons().size(), 2u);
    MyButton* button = dialog->getButtons()[1].get();
    EXPECT_NEAR(button->getPositionX(), 360 + 185 * S, 1e-3) << "no slide";
    for (engine::Node* element : {dialog->getFrame(), dialog->getTitleLabel(), dialog->getTextLabel(),
                                  static_cast<engine::Node*>(button)})
        EXPECT_EQ(element->getOpacity(), 255);
    EXPECT_EQ(dialog->getCatchAll()->getOpacity(), 100);
    // The rebuilt button must still answer with its own index.
    harness->tap(button->getPosition());
    EXPECT_EQ(answers, std::vector<int>{1});

    // The tap has closed the dialog, so a text that arrives afterwards must not open it again or
    // add children.
    dialog->SetText("Too late");
    EXPECT_FALSE(dialog->isShowing) << "a closed dialog stays closed";
    EXPECT_EQ(dialog->getChildrenCount(), 0u);
}

TEST_F(DialogLayerTest, OnTheSmallAssetSetTheFrameStillCoversItsSize) {
    useScreen(480, 800, 4.0f);
    S = MyScale;
    // This dialog has no handler, so the tap at the end also shows that closing works with nobody
    // to tell.
    dialog = DialogLayer::create(nullptr);
    root->addChild(dialog);
    showRow("msg_yes|msg_no");
    EXPECT_NEAR(dialog->getFrame()->boundingBox().size.width, 1300 * S, 0.01);
    EXPECT_NEAR(dialog->getButtons()[0]->boundingBox().size.width, 400 * S, 0.01);
    harness->tap(dialog->getButtons()[0]->getPosition());
    EXPECT_FALSE(dialog->isShowing);
}

} // namespace
