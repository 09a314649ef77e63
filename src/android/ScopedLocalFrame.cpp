/*
 * Pairs PushLocalFrame with PopLocalFrame over one scope, remembering whether the push succeeded
 * so that a failed one is never popped.
 */
#include "android/ScopedLocalFrame.h"

#include "android/JniEnvironment.h"

namespace host {

ScopedLocalFrame::ScopedLocalFrame(JNIEnv* env, jint capacity)
    : env_(env), pushed_(env->PushLocalFrame(capacity) == JNI_OK) {
    if (!pushed_) {
        JniEnvironment::clearException(env_, "PushLocalFrame");
    }
}

ScopedLocalFrame::~ScopedLocalFrame() {
    if (pushed_) {
        env_->PopLocalFrame(nullptr);
    }
}

} // namespace host
