/*
 * Takes one walk through the menus at several window sizes and stops at each screen to check its
 * buttons and draw it. SetUp replaces the fixture's harness with one of the size under test and
 * adds a renderer; look() then does the check, the drawing and the optional saving. The walk is a
 * single sequence, so a step relies on the screen and the unlocked packs that the steps before it
 * left behind.
 */
#include "MenuFixture.h"

#include "../support/RenderHarness.h"

#include "engine/ScrollView.h"
#include "menus/AchievementsLayer.h"
#include "menus/CreditsLayer.h"
#include "menus/SettingsLayer.h"

#include <cstdlib>
#include <functional>

namespace {

struct ScreenSize {
    // Becomes the end of the test's name and the start of the picture's file name, so it must be
    // unique and hold only letters, digits and underscores, as GoogleTest requires.
    const char* name;
    float width, height, deviceSize;
};

const ScreenSize kSizes[] = {
    {"phone_720x1280", 720, 1280, 4.7f},
    {"phone_1080x1920", 1080, 1920, 6.0f},
    {"landscape_1280x720", 1280, 720, 4.7f},
    {"tablet_800x1280", 800, 1280, 7.0f},
};

// Every screen at every size the game supports, drawn by the software renderer. With VELOOP_SHOTS
// naming a folder, each picture is saved there for a person to look at; without, the buttons are
// at least checked to lie on screen.
class ScreenLookTest : public MenuFixture, public testing::WithParamInterface<ScreenSize> {
public:
    void SetUp() override {
        MenuFixture::SetUp();
        const ScreenSize& size = GetParam();
        // The base class has already made a 720x1280 harness; this one takes its place before any
        // scene runs.
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(size.width, size.height));
        render = std::make_unique<testsupport::RenderHarness>(static_cast<int>(size.width),
                                                              static_cast<int>(size.height));
        ASSERT_TRUE(render->ok()) << render->error();
        // Only the pictures are drawn; the time in between runs without a renderer.
        engine::Director::instance().setRenderer(nullptr);
        setScreen(size.width, size.height, size.deviceSize);
    }
    void TearDown() override {
        // The renderer goes while the harness still exists; the base class ends the harness
        // afterwards.
        render.reset();
        MenuFixture::TearDown();
    }

    static bool insideScrollingContent(const engine::Node* node) {
        // Starts at the parent, so a scrolling node does not count as lying inside itself.
        for (const engine::Node* n = node->getParent(); n; n = n->getParent()) {
            if (dynamic_cast<const engine::ScrollView*>(n) || dynamic_cast<const PageScrollLayer*>(n)) {
                return true;
            }
        }
        return false;
    }

    // Every button a player can see, other than those in scrolling content, lies wholly on screen.
    void expectButtonsOnScreen(const std::string& screenName) {
        for (MyButton* button : testsupport::NodeFinder::allOf<MyButton>(running())) {
            if (!testsupport::NodeFinder::isShown(button) || insideScrollingContent(button)) {
                continue;
            }
            engine::Rect box = button->boundingBox();
            // The bounding box is in the parent's coordinates, so the parent converts both corners
            // to the window's.
            engine::Vec2 low = button->getParent()->convertToWorldSpace({box.getMinX(), box.getMinY()});
            engine::Vec2 high = button->getParent()->convertToWorldSpace({box.getMaxX(), box.getMaxY()});
            // Allows one unit over each edge: in a window 720 wide, a right edge at 721 passes and
            // one at 722 fails.
            EXPECT_TRUE(low.x >= -1 && low.y >= -1 && high.x <= Width + 1 && high.y <= Height + 1)
                << screenName << ": a button spans (" << low.x << ", " << low.y << ") to (" << high.x << ", "
                << high.y << ")";
        }
    }

    void look(const std::string& screenName) {
        expectButtonsOnScreen(screenName);
        render->drawScene();
        // Drawing is switched off again, so the settling that follows a picture runs without a
        // renderer.
        engine::Director::instance().setRenderer(nullptr);
        if (const char* folder = std::getenv("VELOOP_SHOTS")) {
            // The folder comes first, then size and screen, as in phone_720x1280_01_splash.png, so
            // the sizes do not overwrite each other.
            render->save(std::string(folder) + "/" + GetParam().name + "_" + screenName + ".png");
        }
    }

    std::unique_ptr<testsupport::RenderHarness> render;
};

TEST_P(ScreenLookTest, EveryScreen) {
    harness->runScene(SplashLayer::scene());
    // Short enough for the splash still to be up when its picture is taken.
    settle(0.2);
    look("01_splash");
    settle(SplashLayer::kWaitSeconds + 1.0 + 2.0);
    look("02_main_menu");
    tapAndSettle(screen<LandingLayer>()->getSettingsButton());
    look("03_settings");
    tapAndSettle(screen<SettingsLayer>()->getButtons()[1].get(), 0.5);
    look("04_settings_reset_question");
    tapAndSettle(screen<SettingsLayer>()->getDialog()->getButtons()[1].get());
    backAndSettle();
    tapAndSettle(screen<LandingLayer>()->getCreditsButton());
    look("05_credits");
    backAndSettle();
    tapAndSettle(screen<LandingLayer>()->getPlayButton());
    look("06_mode_menu");
    tapAndSettle(face("Achievements"));
    look("07_achievements");
    backAndSettle();
    tapAndSettle(face("Play"));
    look("08_pack_list");
    tapAndSettle(lockedFace("pack_a"));
    look("09_unlock_offer");
    // Takes the offer, which unlocks pack_a; the next tap on its face can then open the level
    // selection.
    tapAndSettle(screen<SelectGroupLayer>()->getDialog()->getButtons()[0].get());
    tapAndSettle(face("pack_a"));
    look("10_level_selection");
    backAndSettle();
    tapAndSettle(face("pack_c"));
    look("11_pack_waits");
}

INSTANTIATE_TEST_SUITE_P(Sizes, ScreenLookTest, testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<ScreenSize>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
