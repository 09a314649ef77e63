#pragma once

#include <string>

// The entries through which the platform drives the game: start, background and foreground, the
// rendering surface coming (back), and the host's start-up data, update messages and post results.
// The host entries must run on the game thread: hosts post them through host::HostCallbackQueue,
// which this class drains once per frame.
class VeloopApp {
public:
    VeloopApp() = delete;

    // Sets the frame interval, starts draining host callbacks every frame and runs the first scene
    // (FrameHooks::SetFirstScene). False when no first scene was supplied.
    static bool applicationDidFinishLaunching();
    static void applicationDidEnterBackground();
    static void applicationWillEnterForeground();

    // The renderer has (re)created its surface. The first call starts the application; later ones
    // post "event_come_to_foreground", and "ori_change" when the size really changed.
    static void surfaceInitialised(float width, float height);

    // Host callbacks, to be run on the game thread.
    static void hostStarted(const std::string& versionName, float density, float deviceSize,
                            bool hasInstalledAnotherApp, bool isNewUser);
    static void updateMessagesArrived(const std::string& text);
    static void postStatusArrived(const std::string& status);

    // Runs what the host has queued; called every frame once the application has started.
    static void drainHostCallbacks();

    static bool hasStarted();
    static void ResetForTesting();
};
