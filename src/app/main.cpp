#include "AppOptions.h"
#include "BoardPreview.h"
#include "DemoScene.h"
#include "DesktopApp.h"
#include "WidgetGallery.h"

#include "engine/FileUtils.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

engine::Ptr<engine::Scene> firstScene() {
    // Until the game's splash screen exists, show the engine demo.
    return DemoScene::create([](const std::string& event) { std::printf("demo: %s\n", event.c_str()); });
}

} // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<BoardPreview::Request> boardPreview = BoardPreview::TakeOptions(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "veloop: %s\n", error.c_str());
        return 2;
    }
    std::optional<WidgetGallery::Request> gallery = WidgetGallery::TakeOptions(argc, argv, error);
    if (!error.empty()) {
        std::fprintf(stderr, "veloop: %s\n", error.c_str());
        return 2;
    }
    std::optional<AppOptions> options = AppOptions::parse(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "veloop: %s\n", error.c_str());
        return 2;
    }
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
    std::error_code ec;
    if (!std::filesystem::is_directory(assets, ec)) {
        std::fprintf(stderr, "veloop: the assets folder %s does not exist (use --assets DIR)\n",
                     assets.c_str());
        return 1;
    }
    engine::FileUtils::instance().setAssetRoot(assets);
    DesktopApp::Hooks hooks{firstScene, nullptr, nullptr};
    if (boardPreview)
        hooks.firstScene = [request = *boardPreview] { return BoardPreview::scene(request); };
    if (gallery)
        hooks.firstScene = [request = *gallery] { return WidgetGallery::scene(request); };
    DesktopApp app(*options, hooks);
    return app.run();
}
