#pragma once

#include <jni.h>

namespace host {

class JniHost;

// Sets the library up for the application that loaded it: the VM and the host classes, and the
// game's start-up (GameStartup) with this bridge as its host. There is no main() on the device; this
// is it.
class JniBridge {
public:
    // Must run where the application's class loader is visible (JNI_OnLoad). Returns the JNI
    // version the library needs.
    static jint onLoad(JavaVM* vm);
    static void onUnload();

    static JniHost& host();
};

} // namespace host
