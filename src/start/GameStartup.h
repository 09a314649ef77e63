#pragma once

#include <string>

namespace host {
class Host;
}

// The game's share of start-up, the same for every host (the desktop program and the native library):
// the host the game talks to, the catalogue's start-up steps, every screen's builder, and the splash as
// the first scene. A host then reports its start-up data and drives VeloopApp.
class GameStartup {
public:
    GameStartup() = delete;

    // The files the game's start-up reads; empty when all are there, else what is missing in plain
    // words (without them the menus would have nothing to show).
    static std::string CheckAssets(const std::string& assetRoot);

    // The host must outlive the game. The screen builders are registered before any first scene
    // a host may choose instead of the splash, so that back from it reaches the real main menu.
    static void Install(host::Host& host);
};
