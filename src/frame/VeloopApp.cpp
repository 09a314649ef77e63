#include "frame/VeloopApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "engine/Scheduler.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/TarnoUtil.h"
#include "host/HostCallbackQueue.h"

namespace {

bool surfaceSeen = false;
bool started = false;
engine::Size surfaceSize;

// The scheduler wants a reference-counted target to hang the per-frame drain on.
engine::Ref& drainTarget() {
    static engine::Ref* target = [] {
        auto* ref = new engine::Ref();
        ref->retain();
        return ref;
    }();
    return *target;
}

} // namespace

bool VeloopApp::applicationDidFinishLaunching() {
    const FrameHooks::SceneFactory& firstScene = FrameHooks::GetFirstScene();
    if (!firstScene) {
        engine::log("no first scene to start with");
        return false;
    }
    engine::Director& director = engine::Director::instance();
    director.setAnimationInterval(1.0 / 60.0);
    director.getScheduler().schedule(
        &drainTarget(), "host_callbacks", [](float) { drainHostCallbacks(); }, 0, engine::kRepeatForever, 0,
        false);
    started = true;
    // The host reports its start-up data before the surface exists; the first scene's start-up reads
    // it (device size, other app installed), so what is queued takes effect before that scene is built.
    drainHostCallbacks();
    director.runWithScene(firstScene());
    return true;
}

void VeloopApp::applicationDidEnterBackground() {
    // Screens get their last word while they can still draw it (a running clock covers its board).
    engine::NotificationCenter::instance().postNotification("event_go_to_background");
    engine::Director::instance().stopAnimation();
    engine::AudioEngine::instance().pauseBackgroundMusic();
}

void VeloopApp::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    engine::AudioEngine::instance().resumeBackgroundMusic();
}

void VeloopApp::surfaceInitialised(float width, float height) {
    engine::Director& director = engine::Director::instance();
    if (!surfaceSeen) {
        surfaceSeen = true;
        surfaceSize = {width, height};
        director.setWinSize(surfaceSize);
        applicationDidFinishLaunching();
        return;
    }
    // Our renderer keeps no drawing state that a lost surface could take with it, so there is
    // nothing to re-create here before telling the game.
    engine::NotificationCenter::instance().postNotification("event_come_to_foreground");
    if (surfaceSize.width != width || surfaceSize.height != height) {
        surfaceSize = {width, height};
        director.setWinSize(surfaceSize);
        engine::NotificationCenter::instance().postNotification("ori_change");
    }
}

void VeloopApp::hostStarted(const std::string& versionName, float density, float deviceSize,
                            bool hasInstalledAnotherApp, bool isNewUser) {
    VersionName = versionName;
    Density = density;
    DeviceSize = deviceSize;
    HasInstalledAnotherApp = hasInstalledAnotherApp;
    IsNewUser = isNewUser;
    engine::log("cp1 jniInit %s %f %f %s %s", versionName.c_str(), static_cast<double>(density),
                static_cast<double>(deviceSize), hasInstalledAnotherApp ? "Y" : "N", isNewUser ? "Y" : "N");
    FrameHooks::GetStartupSteps().checkCoinsToHintsUpgrade();
}

void VeloopApp::updateMessagesArrived(const std::string& text) {
    UpdateMessages = TarnoUtil::split(text, "\n");
}

void VeloopApp::postStatusArrived(const std::string& status) {
    FrameHooks::GetStartupSteps().handlePostStatus(status);
}

void VeloopApp::drainHostCallbacks() {
    host::HostCallbackQueue::instance().drain();
}

bool VeloopApp::hasStarted() {
    return started;
}

void VeloopApp::ResetForTesting() {
    surfaceSeen = false;
    started = false;
    surfaceSize = {};
}
