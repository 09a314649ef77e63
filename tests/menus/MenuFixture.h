#pragma once

#include "../support/EngineHarness.h"
#include "../support/FrameFixture.h"
#include "../support/NodeFinder.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueStartup.h"
#include "catalogue/MyLevel.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "frame/FrameHooks.h"
#include "menus/LandingLayer.h"
#include "menus/MenuGlobals.h"
#include "menus/MenuScreens.h"
#include "menus/SelectGroupLayer.h"
#include "menus/SelectLevelLayer.h"
#include "menus/SplashLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"
#include "widgets/WidgetGlobals.h"

#include <memory>

// The game from its first screen on the headless harness: a phone-sized window, the build's assets,
// the catalogue's start-up steps, every menu screen registered with the history, and the host of
// FrameFixture (or one the test installs). Touches go to the real buttons.
class MenuFixture : public FrameFixture {
protected:
    void SetUp() override {
        FrameFixture::SetUp();
        resetGame();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        setScreen(720, 1280, 4.7f);
        testsupport::NodeFinder::addTextReader([](const engine::Node& n) -> std::optional<std::string> {
            if (auto* label = dynamic_cast<const engine::Label*>(&n)) {
                return label->getString();
            }
            return std::nullopt;
        });
        TarnoUtil::SetPrefBool("play_sfx", false);
    }

    void TearDown() override {
        harness.reset();
        testsupport::NodeFinder::clearTextReaders();
        resetGame();
        FrameHooks::Clear();
        FrameFixture::TearDown();
    }

public:
    // What a new process starts with.
    static void resetGame() {
        ResetFrameGlobals();
        ResetCatalogueGlobals();
        ResetWidgetGlobals();
        ResetMenuGlobals();
        FrameHooks::Clear();
        CatalogueStartup::Install();
        MenuScreens::Register();
    }

    // A fresh process on a fresh phone with an empty store.
    void restartProcess() {
        harness.reset();
        resetGame();
        host = host::MemoryHost{};
        TarnoUtil::SetPrefBool("play_sfx", false);
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        setScreen(720, 1280, 4.7f);
    }

    // Start-up as the program does it, waiting until the main menu has settled.
    void startToMainMenu() {
        harness->runScene(SplashLayer::scene());
        settle(SplashLayer::kWaitSeconds + 1.0);
        settle(2.0);
    }

    void settle(double seconds = 1.5) { harness->advance(seconds); }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    SceneNo runningScreen() const { return static_cast<SceneNo>(running()->getTag()); }
    template <class T> T* screen() const {
        engine::Scene* scene = running();
        return scene && !scene->getChildren().empty() ? dynamic_cast<T*>(scene->getChildren()[0].get())
                                                      : nullptr;
    }

    engine::Vec2 centreOf(const engine::Node* node) const {
        engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    // Taps a widget in the middle and lets the screen change that follows run its course.
    void tapAndSettle(const engine::Node* node, double seconds = 1.5) {
        harness->tap(centreOf(node));
        settle(seconds);
    }
    void backAndSettle(double seconds = 1.5) {
        harness->pressBack();
        settle(seconds);
    }

    std::vector<SceneNo> history() const {
        std::vector<SceneNo> out;
        for (const MyScene& entry : Scenes) {
            out.push_back(entry.sceneNo);
        }
        return out;
    }

    void rotateTo(float width, float height) {
        harness->setWindowSize({width, height});
        engine::NotificationCenter::instance().postNotification("ori_change");
    }

    // --- the pack and level selections ---
    MyButton* face(const std::string& id) {
        SelectGroupLayer* layer = screen<SelectGroupLayer>();
        return layer ? layer->faceOf(id) : nullptr;
    }
    MySprite* levelButton(int levelNo) {
        return static_cast<MySprite*>(testsupport::NodeFinder::first(
            screen<SelectLevelLayer>()->getScrollLayer(), [levelNo](const engine::Node& n) {
                return dynamic_cast<const MySprite*>(&n) && n.getTag() == levelNo;
            }));
    }
    // On the pack list: taps a locked pack and takes the free offer.
    void unlockThroughOffer(const std::string& id) {
        tapAndSettle(lockedFace(id));
        DialogLayer* dialog = screen<SelectGroupLayer>()->getDialog();
        ASSERT_TRUE(dialog->isShowing);
        tapAndSettle(dialog->getButtons()[0].get());
    }
    MyButton* lockedFace(const std::string& id) {
        return screen<SelectGroupLayer>()->getGroupSprites().at(id).lockedButton.get();
    }
    // Main menu -> mode menu -> pack list -> level selection of the pack, opening it first if need be.
    void openPack(const std::string& id) {
        tapAndSettle(screen<LandingLayer>()->getPlayButton());
        tapAndSettle(face("Play"));
        if (!MyLevel::IsPackUnlocked(GroupLookup.at(id))) {
            unlockThroughOffer(id);
        }
        tapAndSettle(face(id));
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
};
