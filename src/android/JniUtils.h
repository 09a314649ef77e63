#pragma once

#include <string>

namespace host {

// The host's static Java methods, one wrapper each, callable from any thread. A call that cannot be
// made (no VM, a missing class or method, a Java exception) is logged and has no effect; a read then
// yields the default it was given, or the empty text.
class JniUtils {
public:
    static std::string GetPrefString(const std::string& key, const std::string& defaultValue);
    static int GetPrefInt(const std::string& key, int defaultValue);
    static bool GetPrefBool(const std::string& key, bool defaultValue);
    static void SetPrefString(const std::string& key, const std::string& value);
    static void SetPrefInt(const std::string& key, int value);
    static void SetPrefBool(const std::string& key, bool value);

    static std::string ReadCustomLevels();
    static void WriteCustomLevels(const std::string& text);

    static void GoToGooglePlayLink(const std::string& link);
    static void AnalyticsRecordView(const std::string& name);
    static void AnalyticsRecordEvent(const std::string& name);
    static void ShowHourglass(bool on);
    static void ShowMoreApps();

    static void PostScreenshot(const std::string& levelId, const std::string& message);

    static void ShowAd(int x, int y, int flag);
    static void HideAd();
    static void ShowInterstitial();
};

} // namespace host
