#include "android/NativeEntries.h"

#include "android/JavaString.h"
#include "android/JniEntries.h"

#include <string>

namespace {

// A null string from the host reads as the empty text.
std::string textOf(JNIEnv* env, jstring text) {
    return text ? host::JavaString::toUtf8(env, text) : std::string();
}

} // namespace

extern "C" {

JNIEXPORT void JNICALL Java_tarno_veloop_TarnoUtil_jniInit(JNIEnv* env, jobject /*object*/,
                                                           jstring versionName, jfloat density,
                                                           jfloat deviceSize, jboolean hasInstalledAnotherApp,
                                                           jboolean isNewUser) {
    host::JniEntries::jniInit(textOf(env, versionName), density, deviceSize,
                              hasInstalledAnotherApp != JNI_FALSE, isNewUser != JNI_FALSE);
}

JNIEXPORT void JNICALL Java_tarno_veloop_TarnoUtil_SendUpdateMessages(JNIEnv* env, jobject /*object*/,
                                                                      jstring text) {
    host::JniEntries::sendUpdateMessages(textOf(env, text));
}

JNIEXPORT void JNICALL Java_tarno_veloop_FacebookManager_FacebookCallback(JNIEnv* env, jobject /*object*/,
                                                                          jstring status) {
    host::JniEntries::facebookCallback(textOf(env, status));
}
}
