#pragma once

#include "../support/EngineHarness.h"
#include "../support/NodeFinder.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "editor/EditorGlobals.h"
#include "editor/LevelEditorLayer.h"
#include "engine/Director.h"
#include "engine/KeyValueStore.h"
#include "engine/Label.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "game/PauseLayer.h"
#include "host/DesktopHost.h"
#include "menus/CustomLevelLayer.h"
#include "menus/CustomLevelScreens.h"
#include "model/MyGame.h"
#include "model/MyPath.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/PageScrollLayer.h"
#include "widgets/SliderControl.h"
#include "widgets/WidgetGlobals.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// The player's own levels on the real screens: the desktop host on a data folder of the test's own,
// the build's art, texts and catalogue, the screen history registered, and the director driven by hand.
class EditorFixture : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFrameGlobals();
        ResetWidgetGlobals();
        ResetEditorGlobals();
        ResetCatalogueGlobals();
        FrameHooks::Clear();
        engine::Director::reset();
        engine::KeyValueStore::instance().clear();
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        dataDir = std::filesystem::path(testing::TempDir()) /
                  ("editor_" + std::to_string(getpid()) + "_" + info->test_suite_name() + "_" + info->name());
        std::filesystem::remove_all(dataDir);
        host::DesktopHost::OpenResult opened = host::DesktopHost::open(dataDir.string());
        ASSERT_TRUE(opened.host) << opened.error;
        host = std::move(opened.host);
        TarnoUtil::SetHost(host.get());
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(720, 1280));
        useScreen(720, 1280);
        TarnoUtil::InitStrings();
        TarnoUtil::InitColors();
        TarnoUtil::InitFonts();
        TarnoUtil::SetPrefBool("play_sfx", false);
        // A first visit's tutorial would cover the board; the test that is about it clears this.
        TarnoUtil::SetPrefBool("showed_tutorial_level_editor", true);
        TarnoUtil::SetPrefBool("showed_tutorial_game", true);
        MyLevel::GetLevels();
        CustomLevelScreens::Register();
        testsupport::NodeFinder::addTextReader([](const engine::Node& n) -> std::optional<std::string> {
            if (auto* label = dynamic_cast<const engine::Label*>(&n))
                return label->getString();
            return std::nullopt;
        });
    }

    void TearDown() override {
        testsupport::NodeFinder::clearTextReaders();
        harness.reset();
        TarnoUtil::SetHost(nullptr);
        host.reset();
        std::filesystem::remove_all(dataDir);
        FrameHooks::Clear();
        ResetCatalogueGlobals();
        ResetEditorGlobals();
        ResetWidgetGlobals();
        ResetFrameGlobals();
    }

    void useScreen(float width, float height, float deviceSize = 4.7f) {
        harness->setWindowSize({width, height});
        DeviceSize = deviceSize;
        TarnoUtil::GetDimensions();
    }

    // A rotation as the platform reports it: a new window size, then the notification.
    void rotate(float width, float height) {
        harness->setWindowSize({width, height});
        engine::NotificationCenter::instance().postNotification("ori_change");
        harness->frame();
    }

    void storeLevels(const std::string& text) { TarnoUtil::WriteCustomLevels(text); }
    std::string storedLevels() {
        std::ifstream in(dataDir / host::DesktopHost::customLevelsFileName, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The list as the pack selection opens it, on top of a history that leads back to it.
    CustomLevelLayer* openList() {
        Scenes = {MyScene{SceneNo::CustomLevels, TransitionType::FadeQuick, 0}};
        harness->runScene(CustomLevelLayer::scene());
        harness->advance(0.5);
        return list();
    }
    // A new level opened from the list, as its creation button does.
    LevelEditorLayer* openNewLevel() {
        openList();
        TarnoUtil::NextScene(LevelEditorLayer::sceneNew(), TransitionType::FadeQuick);
        settle();
        return editor();
    }

    // Lets transitions and entrance animations end.
    void settle() { harness->advance(1.2); }

    engine::Scene* running() const { return engine::Director::instance().getRunningScene(); }
    LevelEditorLayer* editor() const { return testsupport::NodeFinder::firstOf<LevelEditorLayer>(running()); }
    CustomLevelLayer* list() const { return testsupport::NodeFinder::firstOf<CustomLevelLayer>(running()); }

    static engine::Vec2 centreOf(const engine::Node* node) {
        engine::Rect box = node->boundingBox();
        return node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY()));
    }
    void tap(const engine::Node* node) {
        ASSERT_NE(node, nullptr);
        harness->tap(centreOf(node));
        harness->frame();
    }
    engine::Vec2 squareAt(int square) const {
        return editor()->getBoard()->squareDraws.at(static_cast<std::size_t>(square))->centre;
    }
    engine::Vec2 cellAt(int colour) const {
        const engine::Rect r = editor()->getGroups().at(static_cast<std::size_t>(colour))->rect;
        return engine::Vec2(r.getMidX(), Height - r.getMidY());
    }

    // A colour from the palette dropped on a square.
    void dropColour(int colour, int square) { harness->drag({cellAt(colour), squareAt(square)}); }
    void drawFlow(const std::vector<int>& squares) {
        std::vector<engine::Vec2> points;
        for (int s : squares)
            points.push_back(squareAt(s));
        harness->drag(points);
    }
    // A flow of the next free colour from its first square along the others.
    void placeFlow(int colour, const std::vector<int>& squares) {
        dropColour(colour, squares.front());
        if (squares.size() > 1)
            drawFlow(squares);
    }
    void saveFromPause() {
        tap(editor()->getMenuSprite());
        harness->advance(0.3);
        tap(editor()->getPauseLayer()->getSaveButton());
        harness->advance(0.3);
    }
    void answerDialog(DialogLayer* dialog, int button) {
        ASSERT_TRUE(dialog->isShowing);
        tap(dialog->getButtons().at(static_cast<std::size_t>(button)).get());
        harness->frame();
    }
    std::string dialogText(DialogLayer* dialog) const {
        auto* label = dynamic_cast<engine::Label*>(dialog->getTextLabel());
        return label ? label->getString() : "";
    }
    static std::string shown(const std::string& key) {
        return TarnoUtil::StrReplace(MyStrings[key], "|", "\n");
    }

    // Rows of a 5 x 5 board, one flow each: a level that passes every check.
    static std::vector<int> row(int r) { return {5 * r, 5 * r + 1, 5 * r + 2, 5 * r + 3, 5 * r + 4}; }
    void fillFiveRows() {
        for (int r = 0; r < 5; ++r)
            placeFlow(r, row(r));
    }

    std::filesystem::path dataDir;
    std::unique_ptr<host::DesktopHost> host;
    std::unique_ptr<testsupport::EngineHarness> harness;
};
