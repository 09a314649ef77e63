#pragma once

#include "android/HostMethod.h"
#include "android/ScopedLocalFrame.h"

#include <jni.h>

#include <optional>
#include <string>
#include <string_view>

namespace host {

// One call of a host method from the calling thread: the thread's environment, a local frame that
// frees everything the call creates, and an exception check after each step. Once a step has failed
// the call is dead: every later step does nothing and yields no result.
class JniStaticCall {
public:
    explicit JniStaticCall(HostMethod& method);

    // A Java string living until the call ends; null (and the call dead) if it cannot be made.
    jstring string(std::string_view utf8);

    bool callVoid(const jvalue* args);
    std::optional<jint> callInt(const jvalue* args);
    std::optional<bool> callBoolean(const jvalue* args);
    // No result either when Java returns null.
    std::optional<std::string> callString(const jvalue* args);

private:
    bool failed();

    HostMethod& method_;
    JNIEnv* env_;
    std::optional<ScopedLocalFrame> frame_;
    jmethodID id_ = nullptr;
    bool alive_ = false;
};

} // namespace host
