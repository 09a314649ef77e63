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

// The game's own entries, called by the host's view on its rendering thread (the game thread), with
// that view's GL context current. Touch locations are the view's pixels, y down; the three arrays of
// a touch event are one finger each (id, x, y) at the same index.
JNIEXPORT jboolean JNICALL Java_tarno_veloop_NativeGame_start(JNIEnv* env, jclass type, jstring assetRoot);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_surfaceChanged(JNIEnv* env, jclass type, jint width,
                                                                   jint height, jfloat density);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_frame(JNIEnv* env, jclass type, jfloat secondsSinceLast);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesBegan(JNIEnv* env, jclass type, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesMoved(JNIEnv* env, jclass type, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesEnded(JNIEnv* env, jclass type, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesCancelled(JNIEnv* env, jclass type, jintArray ids,
                                                                     jfloatArray xs, jfloatArray ys);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_backKey(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_background(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_foreground(JNIEnv* env, jclass type);
JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_end(JNIEnv* env, jclass type);
}
