#include "DesktopStartup.h"

#include "catalogue/CatalogueStartup.h"
#include "engine/Log.h"
#include "frame/TarnoUtil.h"
#include "frame/VeloopApp.h"
#include "widgets/SavingTroubleNotice.h"

#include <SDL.h>
#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kRequiredAssets[] = {"levels/level_groups.txt", "strings-en.txt", "achievements.txt"};

void logHostLine(const std::string& line) {
    engine::log("%s", line.c_str());
}

} // namespace

std::string DesktopStartup::checkAssets(const std::string& assetRoot) {
    std::error_code ec;
    if (!std::filesystem::is_directory(assetRoot, ec))
        return "the assets folder " + assetRoot + " does not exist (use --assets DIR)";
    for (const char* name : kRequiredAssets) {
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetRoot) / name, ec))
            return "the assets folder " + assetRoot + " has no " + name +
                   " (is it the build's assets folder? use --assets DIR)";
    }
    return {};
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
    TarnoUtil::SetHost(startup->host_.get());
    SavingTroubleNotice::Install();
    CatalogueStartup::Install();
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
