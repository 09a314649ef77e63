#include "android/JniBridge.h"

#include <jni.h>

// System.loadLibrary runs this with the application's class loader in reach: the one moment at
// which the host classes can be found from native code.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    return host::JniBridge::onLoad(vm);
}

extern "C" JNIEXPORT void JNICALL JNI_OnUnload(JavaVM* /*vm*/, void* /*reserved*/) {
    host::JniBridge::onUnload();
}
