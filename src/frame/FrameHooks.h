#pragma once

#include "engine/Ref.h"
#include "engine/Scene.h"
#include "frame/MyScene.h"

#include <functional>
#include <map>
#include <string>

// Every call the frame makes into the libraries above it, which it cannot link. Each of those
// libraries hands the frame its functions here at start-up; the frame calls them and knows nothing
// else of the caller. One way up for all of them, so a reader finds every upward arrow in this file.
class FrameHooks {
public:
    using Step = std::function<void()>;
    using StatusHandler = std::function<void(const std::string& status)>;
    using SceneFactory = std::function<engine::Ptr<engine::Scene>()>;
    using SceneBuilder = std::function<engine::Ptr<engine::Scene>(const MyScene& entry)>;
    using PictureWriter = std::function<bool(const std::string& pngPath)>;

    // The level catalogue's part of start-up, run by TarnoUtil::Init in this order between the
    // frame's own steps, and its answers to the host's start-up data and to post results.
    struct StartupSteps {
        Step getLevels;
        Step getUnlockedPacks;
        Step getProgress;
        Step getAchievementList;
        Step getAchievements;
        Step getNoHints;
        Step getTimeNextInterstitial;
        Step checkCoinsToHintsUpgrade;
        StatusHandler handlePostStatus;
    };

    FrameHooks() = delete;

    static void SetStartupSteps(StartupSteps steps);
    // Start-up cannot go on without the catalogue: stops the program when no step is installed.
    static const StartupSteps& GetStartupSteps();

    // The first screen (the splash screen), supplied by the menus' library.
    static void SetFirstScene(SceneFactory factory);
    static const SceneFactory& GetFirstScene();

    // How a screen is built again from its history entry when the player goes back to it; every
    // screen's library registers its own.
    static void RegisterScene(SceneNo sceneNo, SceneBuilder builder);
    static bool IsSceneRegistered(SceneNo sceneNo);
    // The rebuilt scene, or null when no builder is registered for the entry's screen.
    static engine::Ptr<engine::Scene> BuildScene(const MyScene& entry);

    // How the board picture of a post is drawn, for hosts that save it themselves (the desktop).
    static void SetPostPictureWriter(PictureWriter writer);
    static const PictureWriter& GetPostPictureWriter();

    // Forgets every hook, so that a test starts from a frame nobody has filled.
    static void Clear();
};
