/*
 * Shows the pause panel on a bare scene and checks its toggles, its action buttons, its place on
 * the screen and the banner calls it makes to the host. Taps go through the harness at world
 * positions, and the numbers that the panel reports through its callback collect in a vector that
 * the tests read. Toggles write their setting at once and report nothing, while action buttons
 * close the panel and report one number. Opening and closing are animated, so time is advanced
 * after each.
 */
#include "../support/EngineHarness.h"
#include "../support/FrameFixture.h"

#include "engine/Scene.h"
#include "game/PauseLayer.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <memory>
#include <vector>

namespace {

class PauseLayerTest : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        // The harness has its window and the frame code has its own screen globals; both must be
        // given the same size, here and wherever a test turns the screen.
        setScreen(720, 1280);
        TarnoUtil::InitStrings();
        TarnoUtil::InitFonts();
        scene = engine::Scene::create();
        pause = PauseLayer::create([this](engine::Node* sender, int* number) {
            EXPECT_EQ(sender, pause.get());
            // The number arrives by pointer, so its value is copied out during the call.
            reported.push_back(*number);
        });
        scene->addChild(pause);
        harness->runScene(scene);
    }
    // The nodes are let go before the harness, so they are destroyed while the engine set up for
    // them still exists.
    void TearDown() override {
        pause = nullptr;
        scene = nullptr;
        harness.reset();
        FrameFixture::TearDown();
    }

    void show(bool withSave) {
        pause->Show(withSave);
        harness->advance(0.3);
    }
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        // A bounding box is in the parent's coordinates, so the parent, not the node itself,
        // converts its middle to world space.
        engine::Rect box = node->boundingBox();
        harness->tap(node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
        harness->frame();
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
    engine::Ptr<engine::Scene> scene;
    engine::Ptr<PauseLayer> pause;
    std::vector<int> reported;
};

TEST_F(PauseLayerTest, TheTogglesShowTheStoredSettingsAndFlipThemAtOnce) {
    // Stored before the panel is shown, because Show is the moment at which the toggles read their
    // settings.
    TarnoUtil::SetPrefBool("play_sfx", false);
    show(true);
    MyButton* sfx = pause->getSfxButton();
    MyButton* music = pause->getMusicButton();
    EXPECT_FALSE(sfx->isSelected()) << "red while off";
    EXPECT_TRUE(music->isSelected()) << "music is on by default";

    tap(sfx);
    EXPECT_TRUE(sfx->isSelected());
    EXPECT_TRUE(host.GetPrefBool("play_sfx", false));
    tap(music);
    EXPECT_FALSE(music->isSelected());
    EXPECT_FALSE(host.GetPrefBool("play_music", true));
    EXPECT_TRUE(pause->isShowing) << "the panel stays open";
    EXPECT_TRUE(reported.empty());

    // The next Show reads the stored settings again.
    tap(pause->getResumeSprite());
    harness->advance(0.3);
    show(false);
    EXPECT_TRUE(pause->getSfxButton()->isSelected());
    EXPECT_FALSE(pause->getMusicButton()->isSelected());
}

TEST_F(PauseLayerTest, ActionButtonsCloseThePanelAndReportTheirNumber) {
    // Holds a pointer to a getter, not a button, since the buttons can be fetched only once the
    // panel has been shown.
    struct Case {
        MyButton* (PauseLayer::*button)() const;
        int number;
    };
    for (Case c : {Case{&PauseLayer::getSaveButton, PauseLayer::kSave},
                   Case{&PauseLayer::getMainMenuButton, PauseLayer::kMainMenu},
                   Case{&PauseLayer::getHelpButton, PauseLayer::kHelp}}) {
        // The same panel serves all three cases, so the previous number must go before the next is
        // compared.
        reported.clear();
        show(true);
        tap((pause.get()->*c.button)());
        EXPECT_EQ(reported, std::vector<int>{c.number});
        EXPECT_FALSE(pause->isShowing);
        harness->advance(0.3);
        EXPECT_EQ(pause->getChildren().size(), 0u) << "backdrop and panel remove themselves";
    }
}

TEST_F(PauseLayerTest, APortraitPanelCoversTheBottomAndTheDimmedSideSwallowsTaps) {
    const float S = MyScale;
    show(false);
    // Show(false) leaves the save button out altogether, and the getter then gives null.
    EXPECT_EQ(pause->getSaveButton(), nullptr);
    // The panel stands on the bottom edge and is 1400 units high before scaling, so its buttons
    // are measured downwards from this top.
    const float panelTop = 1400 * S;
    EXPECT_NEAR(pause->getSfxButton()->getPositionY(), panelTop - 170 * S, 0.01);
    EXPECT_NEAR(pause->getMainMenuButton()->getPositionY(), panelTop - 470 * S, 0.01);
    EXPECT_EQ(pause->getPanel()->getPosition(), engine::Vec2(0, 0));
    EXPECT_EQ(pause->getCatchAll()->getOpacity(), PauseLayer::kDimmedBackdrop);

    // A point just inside the top right corner, clear of the panel: the backdrop takes the tap
    // without closing anything.
    harness->tap(engine::Vec2(Width - 5, Height - 5));
    harness->frame();
    EXPECT_TRUE(pause->isShowing);
    EXPECT_TRUE(reported.empty());
}

TEST_F(PauseLayerTest, TheBannerGoesBesideThePanelOrCentredWhenThereIsNoRoom) {
    // Picks the banner calls out of the host's log in order and then empties the log, so each use
    // sees only what happened since the one before.
    auto adCalls = [this] {
        std::vector<std::string> ads;
        for (const std::string& call : host.calls())
            if (call.rfind("ShowAd", 0) == 0 || call.rfind("HideAd", 0) == 0)
                ads.push_back(call);
        host.clearCalls();
        return ads;
    };
    // A phone held upright has no room beside the panel for a banner of 320 dots.
    show(false);
    pause->Hide();
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"ShowAd 200 0 0", "HideAd"}));

    harness->setWindowSize({1280, 720});
    setScreen(1280, 720);
    show(false);
    // The banner's left edge is the panel's scaled width of 750 units; the next check makes sure
    // that 320 dots really fit to the right of it.
    const int px = static_cast<int>(750 * MyScale);
    ASSERT_LT(px + 320, 1280);
    EXPECT_EQ(adCalls(), (std::vector<std::string>{"ShowAd " + std::to_string(px) + " 670 1"}));
}

} // namespace
