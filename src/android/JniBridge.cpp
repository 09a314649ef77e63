/*
 * Connects library load and unload to the VM link and the game's start-up.
 */
#include "android/JniBridge.h"

#include "frame/TarnoUtil.h"
#include "start/GameStartup.h"
#include "android/JniEnvironment.h"
#include "android/JniHost.h"

namespace host {

jint JniBridge::onLoad(JavaVM* vm) {
    // The VM goes in first, so that host calls can reach Java from here on.
    JniEnvironment::install(vm);
    GameStartup::Install(host());
    return JNI_VERSION_1_4;
}

void JniBridge::onUnload() {
    // A different host set in the meantime is left in place.
    if (TarnoUtil::GetHost() == &host()) {
        TarnoUtil::SetHost(nullptr);
    }
    JniEnvironment::uninstall();
}

JniHost& JniBridge::host() {
    static JniHost theHost;
    return theHost;
}

} // namespace host
