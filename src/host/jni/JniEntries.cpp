/*
 * Passes calls from the host on to the game through HostCallbackQueue, so that none of them
 * touches the game's globals or MyLevel directly. Each entry posts a closure that holds its own
 * copies of the arguments, because the caller's strings may be gone when it runs.
 */
#include "host/jni/JniEntries.h"

#include "catalogue/MyLevel.h"
#include "engine/Log.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "host/HostCallbackQueue.h"

namespace host {

namespace {

const char* yesNo(bool value) {
    return value ? "Y" : "N";
}

} // namespace

void JniEntries::jniInit(const std::string& versionName, float density, float deviceSize,
                         bool hasInstalledAnotherApp, bool isNewUser) {
    // The globals are filled before CheckCoinsToHintsUpgrade is called, so that anything it reads
    // from them is already this start's value.
    HostCallbackQueue::instance().post([=] {
        VersionName = versionName;
        Density = density;
        DeviceSize = deviceSize;
        HasInstalledAnotherApp = hasInstalledAnotherApp;
        IsNewUser = isNewUser;
        engine::log("cp1 jniInit %s %f %f %s %s", versionName.c_str(), static_cast<double>(density),
                    static_cast<double>(deviceSize), yesNo(hasInstalledAnotherApp), yesNo(isNewUser));
        MyLevel::CheckCoinsToHintsUpgrade();
    });
}

void JniEntries::sendUpdateMessages(const std::string& text) {
    HostCallbackQueue::instance().post([text] { UpdateMessages = TarnoUtil::split(text, "\n"); });
}

void JniEntries::facebookCallback(const std::string& status) {
    HostCallbackQueue::instance().post([status] { MyLevel::HandleFacebookCallback(status); });
}

} // namespace host
