#pragma once

#include "host/DataFolderLock.h"
#include "host/Host.h"
#include "host/HostLog.h"
#include "host/JsonPrefStore.h"

#include <memory>
#include <string>

namespace host {

// The host of the desktop program: preferences in "preferences.json" and custom levels in
// "custom_levels.txt" inside one data folder. A social post becomes the board picture (drawn by the
// post picture writer) and the post's text saved in the folder "pictures" there. The store page,
// analytics, the busy indicator, the other-games page and ads have no desktop counterpart and are
// logged.
class DesktopHost : public Host {
public:
    struct OpenResult {
        std::unique_ptr<DesktopHost> host; // null when error is set
        std::string error;                 // in plain words, for stderr
    };

    // Creates the folder if needed, takes it for this program (see DataFolderLock) and loads the
    // preferences. Fails when the folder cannot be created or written, when another program holds it,
    // or when the preference file may not be read; a damaged file is not a failure (see
    // JsonPrefStore::load).
    static OpenResult open(const std::string& dataDir, HostLog log = {});

    // The data folder: the --data option if given, else $VELOOP_DATA, else $XDG_DATA_HOME/veloop,
    // else ~/.local/share/veloop. Empty when none can be found (no HOME).
    static std::string chooseDataDir(const std::string& dataOption);
    static std::string chooseDataDir(const std::string& dataOption, const char* veloopData,
                                     const char* xdgDataHome, const char* home);

    static constexpr const char* preferencesFileName = "preferences.json";
    static constexpr const char* customLevelsFileName = "custom_levels.txt";
    static constexpr const char* picturesFolderName = "pictures";

    const std::string& dataDir() const { return dataDir_; }
    const JsonPrefStore& preferences() const { return preferences_; }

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
    std::string PostFolder() const override { return dataDir_ + "/" + picturesFolderName; }
    void ShowAd(int x, int y, int bottom) override;
    void HideAd() override;
    void ShowInterstitial() override;

private:
    DesktopHost(std::string dataDir, HostLog log);

    std::string customLevelsPath() const { return dataDir_ + "/" + customLevelsFileName; }
    // Tells the game when a store stops being saved; lastProblem holds that store's previous failure.
    void noteSaveResult(std::string& lastProblem, const std::string& error);
    void noteSavedPreferences() { noteSaveResult(preferencesProblem_, preferences_.saveProblem()); }

    // Saves the post; the empty text on success, otherwise what went wrong.
    std::string savePost(const std::string& levelId, const std::string& message);

    std::string dataDir_;
    HostLog log_;
    DataFolderLock folderLock_;
    JsonPrefStore preferences_;
    // Set when the custom-level file exists but could not be read: the next write moves it aside
    // first instead of replacing levels the game never saw.
    bool customLevelsUnread_ = false;
    std::string preferencesProblem_;
    std::string customLevelsProblem_;
};

} // namespace host
