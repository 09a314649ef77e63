/*
 * Describes each host method once, as a HostMethod with its class, name and signature, and wraps
 * it in a typed function. A wrapper opens a JniStaticCall, packs its arguments into a jvalue array
 * in the order of the signature, and makes the call of the matching return type. The HostMethod
 * objects are shared by all threads and keep their resolved IDs between calls, while the
 * JniStaticCall belongs to one call on one thread.
 */
#include "android/JniUtils.h"

#include "android/HostMethod.h"
#include "android/JniStaticCall.h"

namespace host {

namespace {

constexpr const char* kStringToString = "(Ljava/lang/String;Ljava/lang/String;)Ljava/lang/String;";
constexpr const char* kStringIntToInt = "(Ljava/lang/String;I)I";
constexpr const char* kStringBoolToBool = "(Ljava/lang/String;Z)Z";
constexpr const char* kStringString = "(Ljava/lang/String;Ljava/lang/String;)V";
constexpr const char* kStringInt = "(Ljava/lang/String;I)V";
constexpr const char* kStringBool = "(Ljava/lang/String;Z)V";
constexpr const char* kToString = "()Ljava/lang/String;";
constexpr const char* kString = "(Ljava/lang/String;)V";
constexpr const char* kBool = "(Z)V";
constexpr const char* kNothing = "()V";
constexpr const char* kThreeInts = "(III)V";

// Name and signature must both match the static Java method exactly. A mismatch shows up only at
// run time, as a logged lookup failure on the call.
HostMethod getPrefString{HostClass::TarnoUtil, "GetPrefString", kStringToString};
HostMethod getPrefInt{HostClass::TarnoUtil, "GetPrefInt", kStringIntToInt};
HostMethod getPrefBool{HostClass::TarnoUtil, "GetPrefBool", kStringBoolToBool};
HostMethod setPrefString{HostClass::TarnoUtil, "SetPrefString", kStringString};
HostMethod setPrefInt{HostClass::TarnoUtil, "SetPrefInt", kStringInt};
HostMethod setPrefBool{HostClass::TarnoUtil, "SetPrefBool", kStringBool};
HostMethod readCustomLevels{HostClass::TarnoUtil, "ReadCustomLevels", kToString};
HostMethod writeCustomLevels{HostClass::TarnoUtil, "WriteCustomLevels", kString};
HostMethod goToGooglePlayLink{HostClass::TarnoUtil, "GoToGooglePlayLink", kString};
HostMethod analyticsRecordView{HostClass::TarnoUtil, "AnalyticsRecordView", kString};
HostMethod analyticsRecordEvent{HostClass::TarnoUtil, "AnalyticsRecordEvent", kString};
HostMethod showHourglass{HostClass::TarnoUtil, "ShowHourglass", kBool};
HostMethod showMoreApps{HostClass::TarnoUtil, "ShowMoreApps", kNothing};
HostMethod postScreenshot{HostClass::FacebookManager, "PostScreenshot", kStringString};
HostMethod showAd{HostClass::AdManager, "ShowAd", kThreeInts};
HostMethod hideAd{HostClass::AdManager, "HideAd", kNothing};
HostMethod showInterstitial{HostClass::AdManager, "ShowInterstitial", kNothing};

// A jvalue is a union without a type tag, so the member set here must be the one the signature
// calls for: l for objects, i for int, z for boolean.
jvalue objectArg(jobject value) {
    jvalue arg;
    arg.l = value;
    return arg;
}

jvalue intArg(int value) {
    jvalue arg;
    arg.i = static_cast<jint>(value);
    return arg;
}

jvalue boolArg(bool value) {
    jvalue arg;
    arg.z = value ? JNI_TRUE : JNI_FALSE;
    return arg;
}

void callWithText(HostMethod& method, const std::string& text) {
    JniStaticCall call(method);
    // If the string cannot be made, the entry is null but the call is already dead, so callVoid()
    // does nothing and Java is not handed that null.
    const jvalue args[] = {objectArg(call.string(text))};
    call.callVoid(args);
}

void callWithNothing(HostMethod& method) {
    // The temporary lives to the end of the statement, which covers the whole call. A null array
    // is fine because these signatures take no parameters.
    JniStaticCall(method).callVoid(nullptr);
}

} // namespace

std::string JniUtils::GetPrefString(const std::string& key, const std::string& defaultValue) {
    JniStaticCall call(getPrefString);
    // Entries in braces are evaluated from left to right. If the key fails, the second string()
    // returns null at once, and callString() yields no result.
    const jvalue args[] = {objectArg(call.string(key)), objectArg(call.string(defaultValue))};
    return call.callString(args).value_or(defaultValue);
}

int JniUtils::GetPrefInt(const std::string& key, int defaultValue) {
    JniStaticCall call(getPrefInt);
    const jvalue args[] = {objectArg(call.string(key)), intArg(defaultValue)};
    // The default serves twice: Java receives it as an argument, and it is returned here if the
    // call fails. With a default of 5, a Java exception gives 5, while a 0 returned by Java stays
    // 0, since only an absent result is replaced.
    return call.callInt(args).value_or(defaultValue);
}

bool JniUtils::GetPrefBool(const std::string& key, bool defaultValue) {
    JniStaticCall call(getPrefBool);
    const jvalue args[] = {objectArg(call.string(key)), boolArg(defaultValue)};
    // A false from Java is a result like any other and is kept, even when the default is true.
    return call.callBoolean(args).value_or(defaultValue);
}

void JniUtils::SetPrefString(const std::string& key, const std::string& value) {
    JniStaticCall call(setPrefString);
    const jvalue args[] = {objectArg(call.string(key)), objectArg(call.string(value))};
    call.callVoid(args);
}

void JniUtils::SetPrefInt(const std::string& key, int value) {
    JniStaticCall call(setPrefInt);
    const jvalue args[] = {objectArg(call.string(key)), intArg(value)};
    call.callVoid(args);
}

void JniUtils::SetPrefBool(const std::string& key, bool value) {
    JniStaticCall call(setPrefBool);
    const jvalue args[] = {objectArg(call.string(key)), boolArg(value)};
    call.callVoid(args);
}

std::string JniUtils::ReadCustomLevels() {
    // callString() returns its own copy of the text, so it remains valid once the temporary call
    // and its frame are gone.
    return JniStaticCall(readCustomLevels).callString(nullptr).value_or("");
}

void JniUtils::WriteCustomLevels(const std::string& text) {
    callWithText(writeCustomLevels, text);
}

void JniUtils::GoToGooglePlayLink(const std::string& link) {
    callWithText(goToGooglePlayLink, link);
}

void JniUtils::AnalyticsRecordView(const std::string& name) {
    callWithText(analyticsRecordView, name);
}

void JniUtils::AnalyticsRecordEvent(const std::string& name) {
    callWithText(analyticsRecordEvent, name);
}

void JniUtils::ShowHourglass(bool on) {
    JniStaticCall call(showHourglass);
    const jvalue args[] = {boolArg(on)};
    call.callVoid(args);
}

void JniUtils::ShowMoreApps() {
    callWithNothing(showMoreApps);
}

void JniUtils::PostScreenshot(const std::string& levelId, const std::string& message) {
    JniStaticCall call(postScreenshot);
    // Both parameters are Strings, so the signature would not reveal a swap; the level ID has to
    // stay first.
    const jvalue args[] = {objectArg(call.string(levelId)), objectArg(call.string(message))};
    call.callVoid(args);
}

void JniUtils::ShowAd(int x, int y, int flag) {
    JniStaticCall call(showAd);
    // Three ints in a row: their order here is the only thing that tells x, y and flag apart on
    // the Java side.
    const jvalue args[] = {intArg(x), intArg(y), intArg(flag)};
    call.callVoid(args);
}

void JniUtils::HideAd() {
    callWithNothing(hideAd);
}

void JniUtils::ShowInterstitial() {
    callWithNothing(showInterstitial);
}

} // namespace host
