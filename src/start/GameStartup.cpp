/*
 * Tests the assets folder for the files start-up needs and joins the game to its host; CheckAssets
 * stops at the first thing missing, and Install hands over the splash as a function to call, not
 * as a built scene.
 */
#include "start/GameStartup.h"

#include "catalogue/CatalogueStartup.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "menus/CustomLevelScreens.h"
#include "menus/MenuScreens.h"
#include "menus/SplashLayer.h"
#include "menus/TimeTrialScreens.h"
#include "widgets/SavingTroubleNotice.h"

#include <filesystem>
#include <system_error>

namespace {

constexpr const char* kRequiredAssets[] = {"levels/level_groups.txt", "strings-en.txt", "achievements.txt"};

} // namespace

std::string GameStartup::CheckAssets(const std::string& assetRoot) {
    std::error_code ec;
    // With an error_code a failed lookup gives false instead of an exception, so a folder that
    // cannot be examined is reported as missing.
    if (!std::filesystem::is_directory(assetRoot, ec))
        return "the assets folder " + assetRoot + " does not exist";
    for (const char* name : kRequiredAssets) {
        if (!std::filesystem::is_regular_file(std::filesystem::path(assetRoot) / name, ec))
            return "the assets folder " + assetRoot + " has no " + name;
    }
    return {};
}

void GameStartup::Install(host::Host& host) {
    TarnoUtil::SetHost(&host);
    SavingTroubleNotice::Install();
    CatalogueStartup::Install();
    MenuScreens::Register();
    CustomLevelScreens::Register();
    TimeTrialScreens::Register();
    FrameHooks::SetFirstScene(&SplashLayer::scene);
}
