#include "catalogue/CatalogueGlobals.h"
#include "catalogue/CoinConversion.h"
#include "catalogue/MyLevel.h"
#include "engine/Log.h"
#include "engine/NotificationCenter.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "util/LenientNumber.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

const char* const NoHintsKey = "no_hints";
const char* const NoCoinsKey = "no_coins";
const char* const ConvertedKey = "HasConvertedCoinsToHints";
const char* const LastFacebookHintKey = "LastFacebookHint";

constexpr int NeverGranted = -1;
constexpr int FirstGrant = 3;
constexpr int FirstGrantWithOtherApp = 5;

} // namespace

void MyLevel::GetNoHints() {
    const int stored = TarnoUtil::GetPrefInt(NoHintsKey, NeverGranted);
    if (stored < 0) {
        SetNoHints(HasInstalledAnotherApp ? FirstGrantWithOtherApp : FirstGrant);
        return;
    }
    NoHints = stored;
}

void MyLevel::SetNoHints(int n) {
    NoHints = std::max(n, 0);
    TarnoUtil::SetPrefInt(NoHintsKey, NoHints);
}

void MyLevel::IncrNoHints(int d) {
    GetNoHints();
    // The stored balance may be any int (the store can be edited by hand): add without overflowing.
    const std::int64_t sum = static_cast<std::int64_t>(NoHints) + d;
    SetNoHints(static_cast<int>(std::min<std::int64_t>(sum, std::numeric_limits<int>::max())));
}

void MyLevel::CheckCoinsToHintsUpgrade() {
    engine::log("cp3 CheckCoinsToHintsUpgrade");
    if (TarnoUtil::GetPrefBool(ConvertedKey, false)) {
        return;
    }
    // A balance already in hints is this version's own: converting coins over it would take the
    // player's hints away (a store that lost only the flag).
    if (!IsNewUser && TarnoUtil::GetPrefInt(NoHintsKey, NeverGranted) < 0) {
        int coins = TarnoUtil::GetPrefInt(NoCoinsKey, -1);
        if (coins < 0) {
            coins = CoinConversion::DefaultCoins(HasInstalledAnotherApp);
        }
        SetNoHints(CoinConversion::HintsForCoins(coins));
        CoinsToHintsUpgrade = CoinConversion::Message(coins, NoHints);
        engine::log("cp4 converted %i to %i", coins, NoHints);
    }
    TarnoUtil::SetPrefBool(ConvertedKey, true);
}

void MyLevel::HandleFacebookCallback(const std::string& status) {
    FacebookStatus = status;
    auto& notifications = engine::NotificationCenter::instance();
    if (status == "Y" && SecondsUntilFacebookHint() == 0) {
        IncrNoHints(1);
        UsedFacebookHint();
        FacebookStatus = "YH";
        notifications.postNotification("facebook_status_changed");
        notifications.postNotification("hint_balance_changed");
        return;
    }
    notifications.postNotification("facebook_status_changed");
}

void MyLevel::UsedFacebookHint() {
    TarnoUtil::SetPrefString(LastFacebookHintKey, std::to_string(TarnoUtil::SecondsSince2013()));
}

int MyLevel::SecondsUntilFacebookHint() {
    const std::string last = TarnoUtil::GetPrefString(LastFacebookHintKey, "");
    if (last.empty()) {
        return 0;
    }
    // Wide arithmetic: the stored text may hold any number, and the difference must not overflow.
    const std::int64_t elapsed =
        static_cast<std::int64_t>(TarnoUtil::SecondsSince2013()) - util::ReadLenientInt(last);
    if (elapsed > SecondsBetweenFacebookHints) {
        return 0;
    }
    // A stored time ahead of the clock (the clock was set back) never means more than one period.
    return static_cast<int>(
        std::min<std::int64_t>(SecondsBetweenFacebookHints - elapsed, SecondsBetweenFacebookHints));
}

void MyLevel::GetTimeNextInterstitial() {
    const int gap = NoInterstitialsShown == 0 ? 120 : NoInterstitialsShown == 1 ? 300 : 600;
    NextInterstitialDue = TarnoUtil::SecondsSince2013() + gap;
}
