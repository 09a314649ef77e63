/*
 * Connects the frame to the catalogue by handing over MyLevel's functions as a table of steps,
 * which are not run here.
 */
#include "catalogue/CatalogueStartup.h"

#include "catalogue/MyLevel.h"
#include "frame/FrameHooks.h"

void CatalogueStartup::Install() {
    // The achievement list is built from the loaded packs, and the stored marks are set on that
    // list, so these three steps depend on one another in this order.
    FrameHooks::SetStartupSteps({
        .getLevels = MyLevel::GetLevels,
        .getUnlockedPacks = MyLevel::GetUnlockedPacks,
        .getProgress = MyLevel::GetProgress,
        .getAchievementList = MyLevel::GetAchievementList,
        .getAchievements = MyLevel::GetAchievements,
        .getNoHints = MyLevel::GetNoHints,
        .getTimeNextInterstitial = MyLevel::GetTimeNextInterstitial,
        .checkCoinsToHintsUpgrade = MyLevel::CheckCoinsToHintsUpgrade,
        .handlePostStatus = MyLevel::HandleFacebookCallback,
    });
}
