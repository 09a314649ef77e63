#pragma once

#include "host/Host.h"
#include "host/PrefMap.h"

#include <string>
#include <vector>

namespace host {

// A host kept in memory for tests: the same typed preferences and custom-level text as the desktop
// host, and every other call recorded as one line ("AnalyticsRecordEvent ShowInterstitial",
// "ShowAd 0 0 1", ...). A screenshot post is answered through the callback queue like a real host.
class MemoryHost : public Host {
public:
    PrefMap& prefs() { return prefs_; }
    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    std::string& customLevels() { return customLevels_; }
    void answerPostsWith(std::string status) { postAnswer_ = std::move(status); }
    int prefWrites() const { return prefWrites_; }
    // The next preference write reports this trouble, as a desktop host does when its disk is full.
    void failNextSaveWith(std::string reason) { saveTrouble_ = std::move(reason); }

    std::string GetPrefString(const std::string& key, const std::string& defaultValue) override;
    int GetPrefInt(const std::string& key, int defaultValue) override;
    bool GetPrefBool(const std::string& key, bool defaultValue) override;
    void SetPrefString(const std::string& key, const std::string& value) override;
    void SetPrefInt(const std::string& key, int value) override;
    void SetPrefBool(const std::string& key, bool value) override;

    std::string ReadCustomLevels() override { return customLevels_; }
    void WriteCustomLevels(const std::string& text) override { customLevels_ = text; }

    void GoToGooglePlayLink(const std::string& link) override;
    void AnalyticsRecordView(const std::string& name) override;
    void AnalyticsRecordEvent(const std::string& name) override;
    void ShowHourglass(bool on) override;
    void ShowMoreApps() override;
    void PostScreenshot(const std::string& levelId, const std::string& message) override;
    void ShowAd(int x, int y, int bottom) override;
    void HideAd() override;
    void ShowInterstitial() override;

private:
    void countWrite();

    PrefMap prefs_;
    std::string customLevels_;
    std::vector<std::string> calls_;
    std::string postAnswer_ = "Y";
    int prefWrites_ = 0;
    std::string saveTrouble_;
};

} // namespace host
