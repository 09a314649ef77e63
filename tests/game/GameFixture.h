#pragma once

#include "../support/EngineHarness.h"
#include "../support/FrameFixture.h"
#include "../support/NodeFinder.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CatalogueStartup.h"
#include "engine/Label.h"
#include "engine/Scene.h"
#include "frame/FrameClock.h"
#include "frame/FrameHooks.h"
#include "game/GameGlobals.h"
#include "game/GameLayer.h"
#include "widgets/WidgetGlobals.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// The game screen on the running scene, started as the program starts: the real catalogue, texts
// and art of the build, a memory host, the clock stopped, and a history of main menu then game.
class GameFixture : public FrameFixture {
protected:
    static constexpr float kWidth = 720, kHeight = 1280;

    void SetUp() override {
        FrameFixture::SetUp();
        ResetCatalogueGlobals();
        ResetWidgetGlobals();
        ResetGameGlobals();
        harness = std::make_unique<testsupport::EngineHarness>(engine::Size(kWidth, kHeight));
        setScreen(kWidth, kHeight);
        FrameClock::stopAt(1700000000);
        host.SetPrefBool("play_sfx", false);
        // The tutorial opens over a first visit; the tests of the screen itself play on a known one.
        host.SetPrefBool("showed_tutorial_game", true);
        CatalogueStartup::Install();
        TarnoUtil::Init();
        FrameHooks::RegisterScene(SceneNo::Landing, [this](const MyScene&) {
            ++menusBuilt;
            engine::Ptr<engine::Scene> menu = engine::Scene::create();
            menu->setTag(static_cast<int>(SceneNo::Landing));
            return menu;
        });
    }

    void TearDown() override {
        layer = nullptr;
        harness.reset();
        FrameHooks::Clear();
        FrameClock::useSystemClock();
        ResetGameGlobals();
        ResetWidgetGlobals();
        ResetCatalogueGlobals();
        FrameFixture::TearDown();
    }

    // Opens the game screen and lets the board make its entrance.
    GameLayer& Open(const std::string& packId, int levelNo) {
        Scenes = {{SceneNo::Landing, TransitionType::FadeQuick, 0},
                  {SceneNo::Game, TransitionType::FadeQuick, 0}};
        engine::Ptr<engine::Scene> scene = GameLayer::sceneNormal(GroupLookup.at(packId), levelNo);
        harness->runScene(scene);
        harness->advance(0.6);
        layer = testsupport::NodeFinder::firstOf<GameLayer>(scene.get());
        return *layer;
    }

    // Marks levels 1..n of a pack as solved, which opens level n + 1 of a progressive pack.
    static void SolvedUpTo(const std::string& prefix, int n) {
        for (int i = 1; i <= n; ++i)
            MyProgress[prefix + std::to_string(i)] = "1|9|20";
    }

    static std::vector<std::string> LevelLines(const std::string& packId) {
        return TarnoUtil::split(GroupLookup.at(packId)->ReadLevels(), "\n");
    }

    engine::Vec2 At(int square) const {
        return layer->board->squareDraws.at(static_cast<std::size_t>(square))->centre;
    }

    void Drag(const std::vector<int>& squares) {
        harness->touchDown(At(squares.front()));
        for (std::size_t i = 1; i < squares.size(); ++i)
            harness->touchMove(At(squares[i]));
        harness->touchUp(At(squares.back()));
    }

    // Draws flow i along its solution.
    void Solve(std::size_t i) { Drag(layer->game->paths.at(i)->solution); }
    // Draws the first two squares of flow i's solution: a counted move that leaves it wrong.
    void Start(std::size_t i) {
        const std::vector<int>& solution = layer->game->paths.at(i)->solution;
        Drag({solution[0], solution[1]});
    }
    // The flows are counted first: in a time trial the last one brings the next board at once, and
    // boards of one size differ in their number of flows.
    void SolveAll() {
        const std::size_t flows = layer->game->paths.size();
        for (std::size_t i = 0; i < flows; ++i)
            Solve(i);
    }

    void Tap(engine::Node* node) {
        engine::Rect box = node->boundingBox();
        harness->tap(node->getParent()->convertToWorldSpace(engine::Vec2(box.getMidX(), box.getMidY())));
    }

    std::string Stat(int i) const { return layer->statLabels.at(static_cast<std::size_t>(i))->getString(); }

    bool HostWasAsked(const std::string& call) const {
        const auto& calls = host.calls();
        return std::find(calls.begin(), calls.end(), call) != calls.end();
    }
    long HostCalls(const std::string& call) const {
        return std::count(host.calls().begin(), host.calls().end(), call);
    }

    std::string HintText() const {
        auto* label = dynamic_cast<engine::Label*>(layer->hintButton->getMyLabel());
        return label ? label->getString() : "<no label>";
    }

    bool HintPulsing() const {
        return layer->hintButton->getActionByTag(GameLayer::HintPulseActionTag) != nullptr;
    }

    std::unique_ptr<testsupport::EngineHarness> harness;
    GameLayer* layer = nullptr;
    int menusBuilt = 0;
};
