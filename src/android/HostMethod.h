#pragma once

#include "android/JniEnvironment.h"

#include <jni.h>

#include <mutex>
#include <string>

namespace host {

// A static method of a host class, resolved on its first call and kept until the classes are
// installed again. A method that is missing is looked for again next time.
class HostMethod {
public:
    HostMethod(HostClass owner, const char* name, const char* signature)
        : owner_(owner), name_(name), signature_(signature) {}

    // Null (with the lookup failure logged and cleared) when the class or method is missing.
    jmethodID resolve(JNIEnv* env);
    jclass owner() const { return JniEnvironment::hostClass(owner_); }
    // "TarnoUtil.GetPrefInt", for log lines.
    std::string describe() const;

private:
    HostClass owner_;
    const char* name_;
    const char* signature_;
    std::mutex mutex_;
    jmethodID id_ = nullptr;
    unsigned generation_ = 0;
};

} // namespace host
