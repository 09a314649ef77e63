#pragma once

#include "host/Host.h"

#include <string>

namespace host {

// The Android host: every call goes to the host's static Java methods through JniUtils. The answer
// to PostScreenshot comes back through the FacebookCallback entry (JniEntries).
class JniHost : public Host {
public:
    std::string GetPrefString(const std::string& key, const std::string& defaultValue) override;
    int GetPrefInt(const std::string& key, int defaultValue) override;
    bool GetPrefBool(const std::string& key, bool defaultValue) override;
    void SetPrefString(const std::string& key, const std::string& value) override;
    void SetPrefInt(const std::string& key, int value) override;
    void SetPrefBool(const std::string& key, bool value) override;

    std::string ReadCustomLevels() override;
    void WriteCustomLevels(const std::string& text) override;

    void GoToGooglePlayLink(const std::string& link) override;
    void AnalyticsRecordView(const std::string& name) override;
    void AnalyticsRecordEvent(const std::string& name) override;
    void ShowHourglass(bool on) override;
    void ShowMoreApps() override;
    void PostScreenshot(const std::string& levelId, const std::string& message) override;
    void ShowAd(int x, int y, int bottom) override;
    void HideAd() override;
    void ShowInterstitial() override;
};

} // namespace host
