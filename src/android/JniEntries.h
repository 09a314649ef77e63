#pragma once

#include <string>

namespace host {

// What the host's calls into the library do. The host may call from any of its threads, so each
// effect is queued and runs on the game thread at the next drain of the host callback queue; the
// game's state is never touched from the caller's thread.
class JniEntries {
public:
    // Start-up data: the globals the host reports, then the one-time coin conversion.
    static void jniInit(const std::string& versionName, float density, float deviceSize,
                        bool hasInstalledAnotherApp, bool isNewUser);
    // One message per line.
    static void sendUpdateMessages(const std::string& text);
    // The result of a screenshot post.
    static void facebookCallback(const std::string& status);
};

} // namespace host
