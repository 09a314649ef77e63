/*
 * Passes the game's requests on to the installed host and decides when the rating prompt and the
 * update offer are due. Each host call goes through GetHost, which aborts the process when no host
 * is installed. The rating answer is stored as a preference string that NeedDisplayMessage can
 * read later, so the two methods must agree on its format.
 */
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include "engine/Log.h"
#include "frame/FrameHooks.h"
#include "host/Host.h"
#include "util/LenientNumber.h"

#include <algorithm>

std::string TarnoUtil::ReadCustomLevels() {
    return GetHost()->ReadCustomLevels();
}

void TarnoUtil::WriteCustomLevels(const std::string& text) {
    GetHost()->WriteCustomLevels(text);
}

void TarnoUtil::GoToStoreLink() {
    GetHost()->GoToGooglePlayLink("");
}

void TarnoUtil::AnalyticsRecordView(const std::string& name) {
    GetHost()->AnalyticsRecordView(name);
}

void TarnoUtil::AnalyticsRecordEvent(const std::string& name) {
    GetHost()->AnalyticsRecordEvent(name);
}

void TarnoUtil::ShowHourglass(bool on) {
    GetHost()->ShowHourglass(on);
}

void TarnoUtil::ShowMoreApps() {
    GetHost()->ShowMoreApps();
}

void TarnoUtil::PostScreenshot(const std::string& levelId, const std::string& message) {
    AnalyticsRecordEvent("ShareFacebook");
    // Handed over at the post, not at start-up, so the host draws with whichever writer the screens
    // registered last.
    GetHost()->setPostPictureWriter(FrameHooks::GetPostPictureWriter());
    GetHost()->PostScreenshot(levelId, message);
}

std::string TarnoUtil::PostFolder() {
    return GetHost()->PostFolder();
}

void TarnoUtil::ShowAd(int x, int y, int bottom) {
    engine::log("ShowAd %i %i %i", x, y, bottom);
    GetHost()->ShowAd(x, y, bottom);
}

void TarnoUtil::HideAd() {
    GetHost()->HideAd();
}

void TarnoUtil::ShowInterstitial() {
    engine::log("ShowInterstitial");
    AnalyticsRecordEvent("ShowInterstitial");
    GetHost()->ShowInterstitial();
}

// The stored text has three forms: empty means never answered, "Ignore" means never again, and
// anything else is read as a SecondsSince2013 time. With 1000 stored, the answer is still false at
// 87400 (difference 86400) and turns true at 87401.
bool TarnoUtil::NeedDisplayMessage(const std::string& key) {
    std::string state = GetPrefString(key, "");
    if (state.empty()) {
        return true;
    }
    if (state == "Ignore") {
        return false;
    }
    // In 64 bits: a damaged stored time near the ends of int must not overflow the difference.
    return static_cast<long long>(SecondsSince2013()) - util::ReadLenientInt(state) > 86400;
}

// Button 0 opens the store and ends the prompting, 1 stores the present time so that the one-day
// wait starts now, and 2 ends the prompting. Any other button stores nothing, yet the dialog still
// counts as handled.
bool TarnoUtil::HandleGenericDialog(int currentDialog, int button) {
    if (currentDialog != RatingDialogType) {
        return false;
    }
    switch (button) {
    case 0:
        GoToStoreLink();
        SetPrefString("RateApp", "Ignore");
        break;
    case 1:
        SetPrefString("RateApp", IntToString(SecondsSince2013()));
        break;
    case 2:
        SetPrefString("RateApp", "Ignore");
        break;
    default:
        break;
    }
    return true;
}

bool TarnoUtil::IsOlderVersion(const std::string& a, const std::string& b) {
    // Read as one number with the dots taken out, 1.2.3 (123) would pass for newer than 1.3 (13).
    std::vector<std::string> partsA = split(a, ".");
    std::vector<std::string> partsB = split(b, ".");
    std::size_t count = std::max(partsA.size(), partsB.size());
    for (std::size_t i = 0; i < count; ++i) {
        int numberA = i < partsA.size() ? util::ReadLenientInt(partsA[i]) : 0;
        int numberB = i < partsB.size() ? util::ReadLenientInt(partsB[i]) : 0;
        // The first differing part decides, and as a number, not as text: 1.9 is older than 1.10
        // because 9 < 10.
        if (numberA != numberB) {
            return numberA < numberB;
        }
    }
    return false;
}

bool TarnoUtil::NewVersionAvailable() {
    if (UpdateMessages.size() < 6 || PromptedNewVersion) {
        return false;
    }
    return IsOlderVersion(VersionName, UpdateMessages[0]);
}
