#include "DesktopStartup.h"

#include "engine/Log.h"
#include "frame/TarnoUtil.h"
#include "frame/VeloopApp.h"
#include "start/GameStartup.h"

#include <SDL.h>
#include <filesystem>
#include <system_error>

namespace {

void logHostLine(const std::string& line) {
    engine::log("%s", line.c_str());
}

} // namespace

std::string DesktopStartup::checkAssets(const std::string& assetRoot) {
    std::string problem = GameStartup::CheckAssets(assetRoot);
    return problem.empty() ? problem : problem + " (is it the build's assets folder? use --assets DIR)";
}

std::string DesktopStartup::installedAssets() {
    char* base = SDL_GetBasePath();
    if (!base)
        return {};
    std::filesystem::path assets = std::filesystem::path(base) / ".." / "share" / "veloop" / "assets";
    SDL_free(base);
    std::error_code ec;
    return std::filesystem::is_directory(assets, ec) ? assets.lexically_normal().string() : std::string();
}

std::unique_ptr<DesktopStartup> DesktopStartup::open(const std::string& dataDir, std::string& error) {
    // A player who has never run the game has no preference file yet.
    std::error_code ec;
    bool firstRun =
        dataDir.empty() ||
        !std::filesystem::exists(std::filesystem::path(dataDir) / host::DesktopHost::preferencesFileName, ec);
    host::DesktopHost::OpenResult opened = host::DesktopHost::open(dataDir, logHostLine);
    if (!opened.host) {
        error = opened.error;
        return nullptr;
    }
    // The coin conversion treats a player as old only on the evidence of a store it could read.
    firstRun = firstRun || !opened.host->preferences().setAsidePath().empty();
    engine::log("veloop: player data in %s%s", dataDir.c_str(), firstRun ? " (first run)" : "");
    std::unique_ptr<DesktopStartup> startup(new DesktopStartup(std::move(opened.host), firstRun));
    GameStartup::Install(*startup->host_);
    return startup;
}

DesktopStartup::DesktopStartup(std::unique_ptr<host::DesktopHost> host, bool firstRun)
    : host_(std::move(host)), firstRun_(firstRun) {}

DesktopStartup::~DesktopStartup() {
    // Nothing of the game may reach a host that is gone.
    TarnoUtil::SetHost(nullptr);
}

void DesktopStartup::reportStartup(float density, float deviceSize) const {
    // The desktop never has the maker's other games installed.
    VeloopApp::hostStarted(VELOOP_VERSION, density, deviceSize, false, firstRun_);
}
