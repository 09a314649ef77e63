#include "LocalStorage.h"
#include "PageOptions.h"
#include "WebApp.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "frame/FrameHooks.h"
#include "frame/VeloopApp.h"
#include "host/TextStoreHost.h"
#include "start/GameStartup.h"
#include "start/PlayStart.h"

#include <cstdio>

namespace {

// Where the page's packaged assets are mounted in its file system.
constexpr const char* kAssetRoot = "/assets";

void logHostLine(const std::string& line) {
    engine::log("%s", line.c_str());
}

} // namespace

int main() {
    const PageOptions options = PageOptions::fromPage();
    engine::FileUtils::instance().setAssetRoot(kAssetRoot);
    if (std::string missing = GameStartup::CheckAssets(kAssetRoot); !missing.empty()) {
        std::fprintf(stderr, "veloop: cannot start: %s\n", missing.c_str());
        return 1;
    }
    // Static: the browser's loop outlives main's frame.
    static LocalStorage storage;
    static host::TextStoreHost host(storage, logHostLine);
    GameStartup::Install(host);
    if (!options.playPack.empty() && PlayStart::Check(options.playPack, options.playLevel).empty())
        FrameHooks::SetFirstScene([pack = options.playPack, level = options.playLevel] {
            return PlayStart::FirstScene(pack, level);
        });

    static WebApp app(options, [](float density, float deviceSize) {
        // A page never knows the maker's other games; a first visit has no preferences stored yet.
        VeloopApp::hostStarted(VELOOP_VERSION, density, deviceSize, false, !host.hadPreferences());
    });
    std::string error;
    if (!app.start(error)) {
        std::fprintf(stderr, "veloop: cannot start: %s\n", error.c_str());
        return 1;
    }
    app.run();
    return 0;
}
