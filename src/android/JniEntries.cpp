#include "android/JniEntries.h"

#include "frame/VeloopApp.h"
#include "host/HostCallbackQueue.h"

namespace host {

// The effects are the application's own host entries, the same the desktop program calls; only
// their delivery to the game thread is the bridge's.
void JniEntries::jniInit(const std::string& versionName, float density, float deviceSize,
                         bool hasInstalledAnotherApp, bool isNewUser) {
    HostCallbackQueue::instance().post(
        [=] { VeloopApp::hostStarted(versionName, density, deviceSize, hasInstalledAnotherApp, isNewUser); });
}

void JniEntries::sendUpdateMessages(const std::string& text) {
    HostCallbackQueue::instance().post([text] { VeloopApp::updateMessagesArrived(text); });
}

void JniEntries::facebookCallback(const std::string& status) {
    HostCallbackQueue::instance().post([status] { VeloopApp::postStatusArrived(status); });
}

} // namespace host
