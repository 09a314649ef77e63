#include "AppOptions.h"
#include "BoardPreview.h"
#include "DesktopApp.h"
#include "DesktopStartup.h"
#include "PlayStart.h"
#include "WidgetGallery.h"

#include "engine/FileUtils.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "frame/VeloopApp.h"
#include "menus/MenuScreens.h"
#include "menus/SplashLayer.h"

#include <cstdio>
#include <cstdlib>

namespace {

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

int runGame(const AppOptions& options) {
    std::string error;
    std::unique_ptr<DesktopStartup> startup =
        DesktopStartup::open(host::DesktopHost::chooseDataDir(options.dataDir), error);
    if (!startup)
        return fail("cannot start: " + error, 1);
    // Registered first, so that back from a level opened with --play reaches the real main menu.
    MenuScreens::Register();
    if (options.playPack.empty())
        FrameHooks::SetFirstScene(&SplashLayer::scene);
    else
        FrameHooks::SetFirstScene([pack = options.playPack, level = options.playLevel] {
            return PlayStart::FirstScene(pack, level);
        });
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
    std::optional<AppOptions> options = AppOptions::parse(argc, argv, error);
    if (!options)
        return fail(error, 2);
    if (options->help) {
        std::fputs(AppOptions::usage(argv[0]).c_str(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("veloop %s\n", VELOOP_VERSION);
        return 0;
    }
    std::string assets = engine::FileUtils::chooseAssetRoot(options->assetsDir, std::getenv("VELOOP_ASSETS"),
                                                            VELOOP_ASSETS_DIR);
    if (std::string problem = DesktopStartup::checkAssets(assets); !problem.empty())
        return fail(problem, 1);
    engine::FileUtils::instance().setAssetRoot(assets);
    if (boardPreview)
        return runDeveloperScreen(*options,
                                  [request = *boardPreview] { return BoardPreview::scene(request); });
    if (gallery)
        return runDeveloperScreen(*options, [request = *gallery] { return WidgetGallery::scene(request); });
    if (!options->playPack.empty()) {
        if (std::string problem = PlayStart::Check(options->playPack, options->playLevel); !problem.empty())
            return fail(problem, 2);
    }
    return runGame(*options);
}
