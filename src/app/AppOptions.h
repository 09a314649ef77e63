#pragma once

#include <optional>
#include <string>

// The desktop program's command line.
struct AppOptions {
    bool help = false;
    bool version = false;
    std::string assetsDir; // empty: VELOOP_ASSETS or the build's assets folder
    int width = 0;         // 0: fit a portrait phone shape on the screen
    int height = 0;
    bool fullscreen = false;
    bool noAudio = false;
    int headlessFrames = 0; // > 0: run that many frames offscreen, then stop
    std::string screenshot; // with headlessFrames: the last frame as PNG

    // Null with a message in error for an unknown option or a bad value.
    static std::optional<AppOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage(const std::string& program);
};
