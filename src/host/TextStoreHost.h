#pragma once

#include "host/Host.h"
#include "host/HostLog.h"
#include "host/PrefMap.h"
#include "host/TextStore.h"

#include <string>

namespace host {

// The host of the browser page: the preferences as one JSON text and the custom levels as another,
// each rewritten whole in a synchronous text store on every change, under the names the desktop
// gives its files. A preference text that cannot be parsed is kept aside under another name, never
// dropped, and the game starts with defaults. The store page, analytics, the busy indicator, the
// other-games page, posts and ads have no counterpart in the page and are logged.
class TextStoreHost : public Host {
public:
    static constexpr const char* preferencesKey = "veloop/preferences.json";
    static constexpr const char* customLevelsKey = "veloop/custom_levels.txt";
    static constexpr const char* damagedSuffix = ".damaged";

    // The store must outlive the host.
    TextStoreHost(TextStore& store, HostLog log);

    // False when the store held no preferences yet (a first visit) or only damaged ones.
    bool hadPreferences() const { return hadPreferences_; }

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
    bool HasStorePages() const override { return false; }
    void PostScreenshot(const std::string& levelId, const std::string& message) override;
    void ShowAd(int x, int y, int bottom) override;
    void HideAd() override;
    void ShowInterstitial() override;

private:
    void loadPreferences();
    void setPref(const std::string& key, PrefValue value);
    // Tells the game when a text stops being kept; lastProblem holds that text's previous failure.
    void noteSaveResult(std::string& lastProblem, const std::string& what, const std::string& error);

    TextStore& store_;
    HostLog log_;
    PrefMap prefs_;
    bool hadPreferences_ = false;
    // False while damaged preferences could not be kept aside: writing would destroy them.
    bool mayWritePreferences_ = true;
    std::string preferencesProblem_;
    std::string customLevelsProblem_;
};

} // namespace host
