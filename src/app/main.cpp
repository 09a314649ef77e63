/*
 * Turns the command line into one running screen, either a developer screen or the game. main lets
 * the developer screens take their options first, parses the rest, settles the asset folder and
 * then calls runDeveloperScreen or runGame, whose result becomes the exit code. Both set the first
 * scene through FrameHooks before they construct DesktopApp. Unusable options end with code 2;
 * assets that fail their check, or data that cannot be opened, end with code 1.
 */
#include "AppOptions.h"
#include "BoardPreview.h"
#include "ChosenScreens.h"
#include "DesktopApp.h"
#include "DesktopLog.h"
#include "DesktopStartup.h"
#include "WidgetGallery.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "frame/VeloopApp.h"
#include "menus/CustomLevelLayer.h"
#include "start/PlayStart.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Straight to the custom levels list, as if the player had come from the main menu, so back and
// the editor's "Main Menu" lead there.
engine::Ptr<engine::Scene> customLevelsFirstScene() {
    TarnoUtil::Init();
    // The order matters: Landing goes underneath, and the last entry is the screen being opened.
    Scenes.push_back(MyScene{SceneNo::Landing, TransitionType::FadeQuick, 0});
    Scenes.push_back(MyScene{SceneNo::CustomLevels, TransitionType::FadeQuick, 0});
    return CustomLevelLayer::scene();
}

// Gives code back so that a caller can print the message and leave in one return statement.
int fail(const std::string& message, int code) {
    std::fprintf(stderr, "veloop: %s\n", message.c_str());
    return code;
}

// The developer screens bring their own in-memory host and leave the player's data alone.
int runDeveloperScreen(const AppOptions& options, FrameHooks::SceneFactory scene) {
    FrameHooks::SetFirstScene(std::move(scene));
    DesktopApp app(options, {});
    return app.run();
}

int runGame(const AppOptions& options, DesktopLog& log) {
    std::string error;
    const std::string dataDir = host::DesktopHost::chooseDataDir(options.dataDir);
    std::unique_ptr<DesktopStartup> startup = DesktopStartup::open(dataDir, error);
    if (!startup)
        return fail("cannot start: " + error, 1);
    // The log gets its file only once the data directory has opened. Developer screens do not come
    // through here, so they write none there.
    log.openFile(dataDir);
    // The game starts at the splash unless the options choose another first screen.
    if (options.custom)
        FrameHooks::SetFirstScene(customLevelsFirstScene);
    else if (options.timeTrial)
        FrameHooks::SetFirstScene([size = options.timeTrialSize, seconds = options.timeTrialSeconds] {
            return PlayStart::TimeTrialFirstScene(size, seconds);
        });
    else if (!options.playPack.empty())
        FrameHooks::SetFirstScene([pack = options.playPack, level = options.playLevel] {
            return PlayStart::FirstScene(pack, level);
        });
    // The callback holds startup by reference. startup is declared before app and so is destroyed
    // after it, which keeps the reference valid for as long as app lives.
    DesktopApp app(options, {[&startup](float density, float deviceSize) {
                       startup->reportStartup(density, deviceSize);
                   }});
    return app.run();
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<BoardPreview::Request> boardPreview = BoardPreview::TakeOptions(argc, argv, error);
    if (!error.empty())
        return fail(error, 2);
    std::optional<WidgetGallery::Request> gallery = WidgetGallery::TakeOptions(argc, argv, error);
    if (!error.empty())
        return fail(error, 2);
    // Runs after both TakeOptions calls, which have cut their own options out of argv, so it sees
    // only what is left.
    std::optional<AppOptions> options = AppOptions::parse(argc, argv, error);
    if (!options)
        return fail(error, 2);
    const ChosenScreens chosen{boardPreview.has_value(), gallery.has_value(), !options->playPack.empty(),
                               options->custom, options->timeTrial};
    if (std::string conflict = chosen.conflict(); !conflict.empty())
        return fail(conflict, 2);
    // Help and version are answered before the assets are looked for, so they work without any.
    if (options->help) {
        std::fputs(AppOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("veloop %s\n", VELOOP_VERSION);
        return 0;
    }
    const std::string installed = DesktopStartup::installedAssets();
    // getenv gives null when the variable is not set. With no installed assets, the folder fixed
    // at build time is the last argument instead.
    std::string assets = engine::FileUtils::chooseAssetRoot(options->assetsDir, std::getenv("VELOOP_ASSETS"),
                                                            installed.empty() ? VELOOP_ASSETS_DIR : installed);
    if (std::string problem = DesktopStartup::checkAssets(assets); !problem.empty())
        return fail(problem, 1);
    engine::FileUtils::instance().setAssetRoot(assets);
    DesktopLog log(options->verbose);
    engine::log("veloop: assets in %s", assets.c_str());
    if (boardPreview)
        return runDeveloperScreen(*options,
                                  [request = *boardPreview] { return BoardPreview::scene(request); });
    if (gallery)
        return runDeveloperScreen(*options, [request = *gallery] { return WidgetGallery::scene(request); });
    if (!options->playPack.empty()) {
        // Checked once the asset root is set but before runGame opens the player's data, so a
        // wrong pack or level ends the program without touching it.
        if (std::string problem = PlayStart::Check(options->playPack, options->playLevel); !problem.empty())
            return fail(problem, 2);
    }
    return runGame(*options, log);
}
