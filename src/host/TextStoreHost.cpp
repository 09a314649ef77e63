/*
 * Serves the game's preferences from memory and copies them to a text store as they change. The
 * constructor loads and parses the stored text once; after that the getters read only prefs_,
 * while the three setters meet in setPref, which updates prefs_ and writes the whole JSON again.
 * Custom levels are not cached: each read and write goes to the store. Both kinds of save end in
 * noteSaveResult, which decides what is logged and what the game is told.
 */
#include "host/TextStoreHost.h"

#include "host/PrefJson.h"

#include <optional>

namespace host {

// An empty log is replaced by logToStderr, so log_ can be called without a check. Loading waits
// for the body because it may log and change the flags, which have their initial values by then.
TextStoreHost::TextStoreHost(TextStore& store, HostLog log)
    : store_(store), log_(log ? std::move(log) : HostLog(logToStderr)) {
    loadPreferences();
}

void TextStoreHost::loadPreferences() {
    const std::optional<std::string> text = store_.get(preferencesKey);
    if (!text)
        return;
    PrefJson::ParseResult parsed = PrefJson::parse(*text);
    if (parsed.ok()) {
        prefs_ = std::move(parsed.values);
        hadPreferences_ = true;
        return;
    }
    // The copy must be made before the first setPref, which overwrites the text under
    // preferencesKey. If the copy fails, that key is left alone for the life of this host.
    const std::string aside = std::string(preferencesKey) + damagedSuffix;
    if (std::string error = store_.set(aside, *text); !error.empty()) {
        mayWritePreferences_ = false;
        log_("the stored preferences cannot be used (" + parsed.error + ") nor kept aside (" + error +
             "); the game runs with default settings and will not save them");
        return;
    }
    log_("the stored preferences cannot be used (" + parsed.error + "); they were kept as " + aside +
         " and the game starts with default settings");
}

std::string TextStoreHost::GetPrefString(const std::string& key, const std::string& defaultValue) {
    return prefs_.getString(key, defaultValue);
}

int TextStoreHost::GetPrefInt(const std::string& key, int defaultValue) {
    return prefs_.getInt(key, defaultValue);
}

bool TextStoreHost::GetPrefBool(const std::string& key, bool defaultValue) {
    return prefs_.getBool(key, defaultValue);
}

void TextStoreHost::SetPrefString(const std::string& key, const std::string& value) {
    setPref(key, value);
}

void TextStoreHost::SetPrefInt(const std::string& key, int value) {
    setPref(key, value);
}

void TextStoreHost::SetPrefBool(const std::string& key, bool value) {
    setPref(key, value);
}

void TextStoreHost::setPref(const std::string& key, PrefValue value) {
    // Memory is updated first, so the getters answer the new value even when saving is barred or
    // fails.
    prefs_.set(key, std::move(value));
    if (!mayWritePreferences_)
        return;
    noteSaveResult(preferencesProblem_, "preferences", store_.set(preferencesKey, PrefJson::write(prefs_)));
}

std::string TextStoreHost::ReadCustomLevels() {
    return store_.get(customLevelsKey).value_or(std::string());
}

void TextStoreHost::WriteCustomLevels(const std::string& text) {
    noteSaveResult(customLevelsProblem_, "custom levels", store_.set(customLevelsKey, text));
}

// Works on changes between one save and the next. With the results "full", "full", "", "full", the
// first logs and reports, the second is silent, the third clears the memory, and the fourth logs
// and reports again. A different error straight after "full" is logged but not reported, because
// the trouble has not ended in between. lastProblem is therefore replaced only after both tests.
void TextStoreHost::noteSaveResult(std::string& lastProblem, const std::string& what, const std::string& error) {
    // One line and one report per kind of failure: a full quota would otherwise speak on every move.
    if (!error.empty() && error != lastProblem)
        log_(what + " not saved: " + error);
    if (!error.empty() && lastProblem.empty())
        reportSavingTrouble(error);
    lastProblem = error;
}

void TextStoreHost::GoToGooglePlayLink(const std::string& link) {
    log_("store page requested (\"" + link + "\"); the page has no store page");
}

void TextStoreHost::AnalyticsRecordView(const std::string& name) {
    log_("analytics view " + name);
}

void TextStoreHost::AnalyticsRecordEvent(const std::string& name) {
    log_("analytics event " + name);
}

void TextStoreHost::ShowHourglass(bool on) {
    log_(std::string("busy indicator ") + (on ? "on" : "off"));
}

void TextStoreHost::ShowMoreApps() {
    log_("other games requested; the page has no such page");
}

void TextStoreHost::PostScreenshot(const std::string& levelId, const std::string& message) {
    // The game waits for an answer either way; "N" reads as a failed post.
    log_("social post of level " + levelId + " (\"" + message + "\") requested; the page cannot post");
    reportPostStatus("N");
}

void TextStoreHost::ShowAd(int x, int y, int bottom) {
    log_("banner at " + std::to_string(x) + ", " + std::to_string(y) + (bottom ? " (bottom)" : " (top)") +
         "; the page shows no ads");
}

void TextStoreHost::HideAd() {
    log_("banner removed");
}

void TextStoreHost::ShowInterstitial() {
    log_("interstitial requested; the page shows no ads");
}

} // namespace host
