/*
 * Adapts the game's Host interface to Java by handing each call, arguments unchanged, to the
 * JniUtils function of the same name. The class adds no state, locking or error handling of its
 * own: failures are logged and replaced by defaults further down, so callers here see an ordinary
 * return.
 */
#include "android/JniHost.h"

#include "android/JniUtils.h"

namespace host {

std::string JniHost::GetPrefString(const std::string& key, const std::string& defaultValue) {
    return JniUtils::GetPrefString(key, defaultValue);
}

int JniHost::GetPrefInt(const std::string& key, int defaultValue) {
    return JniUtils::GetPrefInt(key, defaultValue);
}

bool JniHost::GetPrefBool(const std::string& key, bool defaultValue) {
    return JniUtils::GetPrefBool(key, defaultValue);
}

void JniHost::SetPrefString(const std::string& key, const std::string& value) {
    JniUtils::SetPrefString(key, value);
}

void JniHost::SetPrefInt(const std::string& key, int value) {
    JniUtils::SetPrefInt(key, value);
}

void JniHost::SetPrefBool(const std::string& key, bool value) {
    JniUtils::SetPrefBool(key, value);
}

std::string JniHost::ReadCustomLevels() {
    // Empty text is also what a failed call yields, so the result alone does not tell a failure
    // from an empty store.
    return JniUtils::ReadCustomLevels();
}

void JniHost::WriteCustomLevels(const std::string& text) {
    JniUtils::WriteCustomLevels(text);
}

void JniHost::GoToGooglePlayLink(const std::string& link) {
    JniUtils::GoToGooglePlayLink(link);
}

void JniHost::AnalyticsRecordView(const std::string& name) {
    JniUtils::AnalyticsRecordView(name);
}

void JniHost::AnalyticsRecordEvent(const std::string& name) {
    JniUtils::AnalyticsRecordEvent(name);
}

void JniHost::ShowHourglass(bool on) {
    JniUtils::ShowHourglass(on);
}

void JniHost::ShowMoreApps() {
    JniUtils::ShowMoreApps();
}

void JniHost::PostScreenshot(const std::string& levelId, const std::string& message) {
    JniUtils::PostScreenshot(levelId, message);
}

void JniHost::ShowAd(int x, int y, int bottom) {
    // The value called bottom here is the flag parameter of JniUtils and travels on as a plain
    // int.
    JniUtils::ShowAd(x, y, bottom);
}

void JniHost::HideAd() {
    JniUtils::HideAd();
}

void JniHost::ShowInterstitial() {
    JniUtils::ShowInterstitial();
}

} // namespace host
