/*
 * Answers the host interface from plain members instead of files or services. Preferences go to a
 * PrefMap and are counted on each write, while requests such as ads and analytics become text
 * lines in the order they were made. Post answers and saving trouble still travel through the
 * callback queue, so a listener hears nothing until the queue is drained.
 */
#include "host/MemoryHost.h"

namespace host {

std::string MemoryHost::GetPrefString(const std::string& key, const std::string& defaultValue) {
    return prefs_.getString(key, defaultValue);
}

int MemoryHost::GetPrefInt(const std::string& key, int defaultValue) {
    return prefs_.getInt(key, defaultValue);
}

bool MemoryHost::GetPrefBool(const std::string& key, bool defaultValue) {
    return prefs_.getBool(key, defaultValue);
}

// Called after the value is stored, so a write that reports trouble still changes the preference.
// The reason is copied into the queued callback, so clearing it here is harmless and limits the
// report to one write.
void MemoryHost::countWrite() {
    ++prefWrites_;
    if (!saveTrouble_.empty()) {
        reportSavingTrouble(saveTrouble_);
        saveTrouble_.clear();
    }
}

void MemoryHost::SetPrefString(const std::string& key, const std::string& value) {
    prefs_.set(key, value);
    countWrite();
}

void MemoryHost::SetPrefInt(const std::string& key, int value) {
    prefs_.set(key, value);
    countWrite();
}

void MemoryHost::SetPrefBool(const std::string& key, bool value) {
    prefs_.set(key, value);
    countWrite();
}

void MemoryHost::GoToGooglePlayLink(const std::string& link) {
    calls_.push_back("GoToGooglePlayLink " + link);
}

void MemoryHost::AnalyticsRecordView(const std::string& name) {
    calls_.push_back("AnalyticsRecordView " + name);
}

void MemoryHost::AnalyticsRecordEvent(const std::string& name) {
    calls_.push_back("AnalyticsRecordEvent " + name);
}

void MemoryHost::ShowHourglass(bool on) {
    calls_.push_back(std::string("ShowHourglass ") + (on ? "1" : "0"));
}

void MemoryHost::ShowMoreApps() {
    calls_.push_back("ShowMoreApps");
}

void MemoryHost::PostScreenshot(const std::string& levelId, const std::string& message) {
    calls_.push_back("PostScreenshot " + levelId + " " + message);
    // Queues the prepared answer; the listener captured is the one set at this moment.
    reportPostStatus(postAnswer_);
}

void MemoryHost::ShowAd(int x, int y, int bottom) {
    calls_.push_back("ShowAd " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(bottom));
}

void MemoryHost::HideAd() {
    calls_.push_back("HideAd");
}

void MemoryHost::ShowInterstitial() {
    calls_.push_back("ShowInterstitial");
}

} // namespace host
