#pragma once

#include <jni.h>

// The functions the host's native methods bind to by name.
extern "C" {

JNIEXPORT void JNICALL Java_tarno_veloop_TarnoUtil_jniInit(JNIEnv* env, jobject object, jstring versionName,
                                                           jfloat density, jfloat deviceSize,
                                                           jboolean hasInstalledAnotherApp,
                                                           jboolean isNewUser);
JNIEXPORT void JNICALL Java_tarno_veloop_TarnoUtil_SendUpdateMessages(JNIEnv* env, jobject object,
                                                                      jstring text);
JNIEXPORT void JNICALL Java_tarno_veloop_FacebookManager_FacebookCallback(JNIEnv* env, jobject object,
                                                                          jstring status);
}
