#pragma once

#include "host/DesktopHost.h"

#include <memory>
#include <string>

// What the desktop program does for the game before its first screen, in the order the mobile host
// does it: open the player's data folder, hand the game its host and the catalogue's start-up steps,
// then report the start-up data (version, screen density and size, first run) that the game's
// start-up reads.
class DesktopStartup {
public:
    // The files the game's start-up reads; without them the menus would have nothing to show.
    static std::string checkAssets(const std::string& assetRoot);
    // An installed program's assets, at ../share/veloop/assets from the program's own folder; empty
    // when there are none there (a program run from its build folder).
    static std::string installedAssets();

    // Opens the data folder and installs the host. Null, with the reason in plain words in error,
    // when the folder cannot be created or written.
    static std::unique_ptr<DesktopStartup> open(const std::string& dataDir, std::string& error);

    DesktopStartup(const DesktopStartup&) = delete;
    DesktopStartup& operator=(const DesktopStartup&) = delete;
    ~DesktopStartup();

    // The host's start-up call; must come before the first screen is built.
    void reportStartup(float density, float deviceSize) const;

    bool isFirstRun() const { return firstRun_; }
    host::DesktopHost& host() { return *host_; }

private:
    DesktopStartup(std::unique_ptr<host::DesktopHost> host, bool firstRun);

    std::unique_ptr<host::DesktopHost> host_;
    bool firstRun_;
};
