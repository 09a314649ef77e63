/*
 * Finds the ID of a static Java method on demand and caches it under a lock, tagged with the
 * install generation it was resolved in.
 */
#include "android/HostMethod.h"

#include <string_view>

namespace host {

jmethodID HostMethod::resolve(JNIEnv* env) {
    jclass owner = this->owner();
    if (owner == nullptr) {
        JniEnvironment::log(std::string("JNI host class ") + JniEnvironment::hostClassName(owner_) +
                            " is not available for " + name_);
        return nullptr;
    }
    std::lock_guard lock(mutex_);
    const unsigned generation = JniEnvironment::generation();
    // An ID belongs to the class it was looked up in, so one from an older generation is resolved
    // again.
    if (id_ != nullptr && generation_ == generation) {
        return id_;
    }
    jmethodID id = env->GetStaticMethodID(owner, name_, signature_);
    if (JniEnvironment::clearException(env, "GetStaticMethodID " + describe() + " " + signature_)) {
        return nullptr;
    }
    id_ = id;
    generation_ = generation;
    return id_;
}

std::string HostMethod::describe() const {
    const std::string_view className = JniEnvironment::hostClassName(owner_);
    // For tarno/veloop/AdManager this keeps AdManager; a name without a slash stays whole, since
    // npos + 1 wraps to 0.
    return std::string(className.substr(className.rfind('/') + 1)) + "." + name_;
}

} // namespace host
