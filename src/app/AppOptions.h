#pragma once

#include "ScriptStep.h"

#include <optional>
#include <string>
#include <vector>

// The desktop program's command line.
struct AppOptions {
    bool help = false;
    bool version = false;
    std::string assetsDir; // empty: VELOOP_ASSETS or the build's assets folder
    std::string dataDir;   // empty: VELOOP_DATA or the user's data folder
    float deviceSize = 0;  // screen diagonal in inches reported to the game; 0: the window's own
    int width = 0;         // 0: fit a portrait phone shape on the screen
    int height = 0;
    bool fullscreen = false;
    bool noAudio = false;
    int headlessFrames = 0; // > 0: run that many frames offscreen, then stop
    std::string screenshot; // with headlessFrames: the last frame as PNG
    std::string script;     // an input script to play; its steps are read while parsing
    std::vector<ScriptStep> scriptSteps;
    std::string shotDir;   // where the script's screenshots go; empty: beside the script
    bool headless = false; // play the script offscreen
    bool frameStats = false;
    bool custom = false; // the first screen is the custom levels list
    bool verbose = false; // every log line on the terminal, not only warnings and errors

    // Offscreen, at a fixed frame step and with the reproducible renderer.
    bool isHeadless() const { return headless || headlessFrames > 0; }
    std::string playPack; // with playLevel: open the game screen on that level of the pack
    int playLevel = 0;

    // Null with a message in error for an unknown option or a bad value.
    static std::optional<AppOptions> parse(int argc, char** argv, std::string& error);
    static std::string usage(const std::string& program);
};
