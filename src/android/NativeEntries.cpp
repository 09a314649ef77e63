/*
 * Adapts the host's JNI calls to the plain C++ entries of MobileGame and JniEntries. Strings
 * become UTF-8 text on the way in, and booleans are mapped between jboolean and bool. The four
 * touch functions share one path: the Java arrays are checked, copied into a vector of pointers
 * and handed on with the phase that the called function stands for. No state is kept here, so
 * rules about order, such as refusing a second start, rest with the classes called.
 */
#include "android/NativeEntries.h"

#include "android/JavaString.h"
#include "android/JniEntries.h"
#include "android/MobileGame.h"
#include "engine/Log.h"

#include <string>
#include <vector>

namespace {

// A null string from the host reads as the empty text.
std::string textOf(JNIEnv* env, jstring text) {
    // The null test has to come before the conversion, so that toUtf8 is only ever given a real
    // string.
    return text ? host::JavaString::toUtf8(env, text) : std::string();
}

// One finger per index; arrays that do not line up are the host's fault and deliver nothing.
bool readPointers(JNIEnv* env, jintArray ids, jfloatArray xs, jfloatArray ys,
                  std::vector<host::MobileGame::Pointer>& pointers) {
    // JNI does not accept a null array in GetArrayLength, so this check must stay ahead of the
    // length calls.
    if (!ids || !xs || !ys) {
        engine::log("native touch ignored: a null array");
        return false;
    }
    // The id array sets the count the other two must match. With 2 ids and 1 x the whole event is
    // dropped: copying 2 floats out of a 1-element array would raise a Java exception.
    const jsize count = env->GetArrayLength(ids);
    if (env->GetArrayLength(xs) != count || env->GetArrayLength(ys) != count) {
        engine::log("native touch ignored: %d ids with %d x and %d y", static_cast<int>(count),
                    static_cast<int>(env->GetArrayLength(xs)), static_cast<int>(env->GetArrayLength(ys)));
        return false;
    }
    // The region calls copy into these buffers, so no array elements stay pinned and nothing has
    // to be released on return. A count of 0 copies nothing and still succeeds.
    std::vector<jint> id(static_cast<std::size_t>(count));
    std::vector<jfloat> x(id.size()), y(id.size());
    env->GetIntArrayRegion(ids, 0, count, id.data());
    env->GetFloatArrayRegion(xs, 0, count, x.data());
    env->GetFloatArrayRegion(ys, 0, count, y.data());
    // The output is touched only after all checks have passed; on false it keeps what the caller
    // had in it.
    pointers.clear();
    for (std::size_t i = 0; i < id.size(); ++i)
        pointers.push_back({id[i], x[i], y[i]});
    return true;
}

// An event whose arrays are refused never reaches the game, while one with empty arrays does, as
// an empty vector.
void deliverTouches(JNIEnv* env, host::MobileGame::TouchPhase phase, jintArray ids, jfloatArray xs,
                    jfloatArray ys) {
    std::vector<host::MobileGame::Pointer> pointers;
    if (readPointers(env, ids, xs, ys, pointers))
        host::MobileGame::touches(phase, pointers);
}

} // namespace

extern "C" {

// The symbol spells out the Java package, class and method, so renaming either side alone breaks
// the binding at run time.
JNIEXPORT void JNICALL Java_tarno_veloop_TarnoUtil_jniInit(JNIEnv* env, jobject /*object*/,
                                                           jstring versionName, jfloat density,
                                                           jfloat deviceSize, jboolean hasInstalledAnotherApp,
                                                           jboolean isNewUser) {
    // Comparing with JNI_FALSE makes every non-zero jboolean count as true, not just JNI_TRUE.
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

JNIEXPORT jboolean JNICALL Java_tarno_veloop_NativeGame_start(JNIEnv* env, jclass /*type*/, jstring assetRoot) {
    return host::MobileGame::start(textOf(env, assetRoot)) ? JNI_TRUE : JNI_FALSE;
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_surfaceChanged(JNIEnv* /*env*/, jclass /*type*/, jint width,
                                                                   jint height, jfloat density) {
    // jint and jfloat pass straight through as int and float, so this call needs no env.
    host::MobileGame::surfaceChanged(width, height, density);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_frame(JNIEnv* /*env*/, jclass /*type*/,
                                                          jfloat secondsSinceLast) {
    host::MobileGame::frame(secondsSinceLast);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesBegan(JNIEnv* env, jclass /*type*/, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, host::MobileGame::TouchPhase::Began, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesMoved(JNIEnv* env, jclass /*type*/, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, host::MobileGame::TouchPhase::Moved, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesEnded(JNIEnv* env, jclass /*type*/, jintArray ids,
                                                                 jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, host::MobileGame::TouchPhase::Ended, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_touchesCancelled(JNIEnv* env, jclass /*type*/, jintArray ids,
                                                                     jfloatArray xs, jfloatArray ys) {
    deliverTouches(env, host::MobileGame::TouchPhase::Cancelled, ids, xs, ys);
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_backKey(JNIEnv* /*env*/, jclass /*type*/) {
    host::MobileGame::backKey();
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_background(JNIEnv* /*env*/, jclass /*type*/) {
    host::MobileGame::background();
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_foreground(JNIEnv* /*env*/, jclass /*type*/) {
    host::MobileGame::foreground();
}

JNIEXPORT void JNICALL Java_tarno_veloop_NativeGame_end(JNIEnv* /*env*/, jclass /*type*/) {
    host::MobileGame::end();
}
}
