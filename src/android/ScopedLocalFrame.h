#pragma once

#include <jni.h>

namespace host {

// Frees every local reference made inside its scope, whatever path leaves the scope: the game
// thread never returns to Java, so locals it left behind would live as long as the thread.
class ScopedLocalFrame {
public:
    ScopedLocalFrame(JNIEnv* env, jint capacity);
    ~ScopedLocalFrame();
    ScopedLocalFrame(const ScopedLocalFrame&) = delete;
    ScopedLocalFrame& operator=(const ScopedLocalFrame&) = delete;

    // False when the VM could not reserve the frame (out of memory); nothing may be called then.
    bool ok() const { return pushed_; }

private:
    JNIEnv* env_;
    bool pushed_;
};

} // namespace host
