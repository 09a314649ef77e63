/*
 * Carries one Java call through its steps: environment, local frame, method ID, argument strings,
 * the call itself, and the result copied into a C++ value. The constructor sets alive_ only when
 * the first three succeed, and each later step tests it first, so callers can chain steps without
 * checking between them.
 */
#include "android/JniStaticCall.h"

#include "android/JavaString.h"

namespace host {

namespace {

// Room for the arguments, the result and an exception description.
constexpr jint kLocalsPerCall = 8;

} // namespace

JniStaticCall::JniStaticCall(HostMethod& method) : method_(method), env_(JniEnvironment::env()) {
    if (env_ == nullptr) {
        return;
    }
    frame_.emplace(env_, kLocalsPerCall);
    if (!frame_->ok()) {
        return;
    }
    id_ = method_.resolve(env_);
    alive_ = id_ != nullptr;
}

jstring JniStaticCall::string(std::string_view utf8) {
    if (!alive_) {
        return nullptr;
    }
    jstring text = JavaString::fromUtf8(env_, utf8);
    // Clears the out-of-memory exception that a null string brings, so that it does not stay
    // pending in the caller.
    if (failed() || text == nullptr) {
        alive_ = false;
        return nullptr;
    }
    return text;
}

bool JniStaticCall::callVoid(const jvalue* args) {
    if (!alive_) {
        return false;
    }
    // JNI does not check the array: its entries must match the signature in number, order and
    // type.
    env_->CallStaticVoidMethodA(method_.owner(), id_, args);
    return !failed();
}

std::optional<jint> JniStaticCall::callInt(const jvalue* args) {
    if (!alive_) {
        return std::nullopt;
    }
    const jint result = env_->CallStaticIntMethodA(method_.owner(), id_, args);
    // After an exception the returned number means nothing, so the check comes before its use.
    return failed() ? std::nullopt : std::optional<jint>(result);
}

std::optional<bool> JniStaticCall::callBoolean(const jvalue* args) {
    if (!alive_) {
        return std::nullopt;
    }
    const jboolean result = env_->CallStaticBooleanMethodA(method_.owner(), id_, args);
    return failed() ? std::nullopt : std::optional<bool>(result == JNI_TRUE);
}

std::optional<std::string> JniStaticCall::callString(const jvalue* args) {
    if (!alive_) {
        return std::nullopt;
    }
    auto result = static_cast<jstring>(env_->CallStaticObjectMethodA(method_.owner(), id_, args));
    if (failed()) {
        return std::nullopt;
    }
    if (result == nullptr) {
        JniEnvironment::log(method_.describe() + " returned null");
        return std::nullopt;
    }
    // Copies the characters out, so the result outlives the local frame that holds the Java
    // string.
    std::string text = JavaString::toUtf8(env_, result);
    return failed() ? std::nullopt : std::optional<std::string>(std::move(text));
}

bool JniStaticCall::failed() {
    if (JniEnvironment::clearException(env_, method_.describe())) {
        alive_ = false;
        return true;
    }
    return false;
}

} // namespace host
