#pragma once

// The game started as a program starts it (the one start-up every host runs, on a memory host), for a
// bench that opens a real screen: the store is that of a returning player who has seen the tutorials
// and been told of the hints (as scripts/screens.sh pictures the screens), so nothing covers them.
#include "../../tests/support/NodeFinder.h"

#include "catalogue/CatalogueGlobals.h"
#include "editor/EditorGlobals.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "engine/sdl/SdlRenderer.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "game/GameGlobals.h"
#include "game/GameLayer.h"
#include "host/MemoryHost.h"
#include "menus/MenuGlobals.h"
#include "start/GameStartup.h"
#include "widgets/WidgetGlobals.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace benchsupport {

class StartedGame {
public:
    // Fresh globals and store, the start-up steps and TarnoUtil::Init for the director's window.
    static void start(float deviceSize = 5.5f) {
        ResetFrameGlobals();
        ResetCatalogueGlobals();
        ResetWidgetGlobals();
        ResetGameGlobals();
        ResetMenuGlobals();
        ResetEditorGlobals();
        FrameHooks::Clear();
        host() = host::MemoryHost{};
        for (const char* key : {"FixSharedPrefs", "HasConvertedCoinsToHints", "showed_tutorial_game",
                                "showed_tutorial_level_editor"})
            host().SetPrefBool(key, true);
        host().SetPrefInt("no_hints", 3);
        host().SetPrefBool("play_sfx", false);
        GameStartup::Install(host());
        DeviceSize = deviceSize;
        TarnoUtil::Init();
        srand48(25); // the background's planets, the same every run
    }

    // Runs the scene and lets it play for that long (entrances, the first planet steps).
    static engine::Ptr<engine::Scene> show(engine::Ptr<engine::Scene> scene, double seconds) {
        engine::Director& director = engine::Director::instance();
        director.runWithScene(scene);
        director.tick(0);
        advance(seconds);
        return director.getRunningScene();
    }

    // Frames of 1/60 s, each finished as the program finishes it: a GL driver otherwise queues their
    // work, and its memory, until a frame is waited for.
    static void advance(double seconds) {
        auto* renderer = dynamic_cast<engine::sdl::SdlRenderer*>(engine::Director::instance().getRenderer());
        for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
            engine::Director::instance().tick(1.0f / 60);
            if (renderer)
                renderer->finish();
        }
    }

    // Square centres of the board in play on the game screen of the running scene.
    static engine::Vec2 at(GameLayer& game, int square) {
        return game.board->squareDraws.at(static_cast<std::size_t>(square))->centre;
    }

    // A finger drawing one flow along its squares, lifted at the end or left down.
    static void draw(GameLayer& game, const std::vector<int>& squares, bool lift) {
        engine::TouchDispatcher& touches = engine::Director::instance().getTouchDispatcher();
        touches.touchBegan(0, at(game, squares.front()));
        for (int square : squares)
            touches.touchMoved(0, at(game, square));
        if (lift)
            touches.touchEnded(0, at(game, squares.back()));
    }

    static host::MemoryHost& host() {
        static host::MemoryHost theHost;
        return theHost;
    }
};

} // namespace benchsupport
