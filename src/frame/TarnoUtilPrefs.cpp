#include "frame/TarnoUtil.h"

#include "engine/KeyValueStore.h"
#include "frame/VeloopApp.h"
#include "host/Host.h"

#include <cstdio>
#include <cstdlib>

namespace {
host::Host* installedHost = nullptr;
} // namespace

void TarnoUtil::SetHost(host::Host* host) {
    installedHost = host;
    if (host != nullptr) {
        // Post results reach the game through the host callback queue, on the game thread.
        host->setPostStatusListener([](const std::string& status) { VeloopApp::postStatusArrived(status); });
    }
}

host::Host* TarnoUtil::GetHost() {
    if (installedHost == nullptr) {
        // Running without a host would silently drop every preference the player earns.
        std::fprintf(stderr, "veloop: no host is installed (TarnoUtil::SetHost must come first)\n");
        std::abort();
    }
    return installedHost;
}

std::string TarnoUtil::GetPrefString(const std::string& key, const std::string& defaultValue) {
    return GetHost()->GetPrefString(key, defaultValue);
}

int TarnoUtil::GetPrefInt(const std::string& key, int defaultValue) {
    return GetHost()->GetPrefInt(key, defaultValue);
}

bool TarnoUtil::GetPrefBool(const std::string& key, bool defaultValue) {
    return GetHost()->GetPrefBool(key, defaultValue);
}

void TarnoUtil::SetPrefString(const std::string& key, const std::string& value) {
    GetHost()->SetPrefString(key, value);
}

void TarnoUtil::SetPrefInt(const std::string& key, int value) {
    GetHost()->SetPrefInt(key, value);
}

void TarnoUtil::SetPrefBool(const std::string& key, bool value) {
    GetHost()->SetPrefBool(key, value);
}

void TarnoUtil::FixSharedPrefs() {
    if (GetPrefBool("FixSharedPrefs", false)) {
        return;
    }
    for (const char* key : {"unlocked_packs", "RateApp", "LastFacebookHint"}) {
        std::string older = GetPrefStringRaw(key, "");
        // A store that lost only its flag (edited, or restored from a copy) must keep what it holds:
        // an empty older text means nothing to carry over.
        if (older.empty() && !GetPrefString(key, "").empty()) {
            continue;
        }
        SetPrefString(key, older);
    }
    SetPrefBool("FixSharedPrefs", true);
}

std::string TarnoUtil::GetPrefStringRaw(const std::string& key, const std::string& defaultValue) {
    return engine::KeyValueStore::instance().getString(key, defaultValue);
}
