#include "catalogue/CatalogueStartup.h"

#include "catalogue/MyLevel.h"
#include "frame/TarnoUtil.h"

void CatalogueStartup::Install() {
    static CatalogueStartup steps;
    TarnoUtil::SetStartupSteps(&steps);
}

void CatalogueStartup::GetLevels() {
    MyLevel::GetLevels();
}

void CatalogueStartup::GetUnlockedPacks() {
    MyLevel::GetUnlockedPacks();
}

void CatalogueStartup::GetProgress() {
    MyLevel::GetProgress();
}

void CatalogueStartup::GetAchievementList() {
    MyLevel::GetAchievementList();
}

void CatalogueStartup::GetAchievements() {
    MyLevel::GetAchievements();
}

void CatalogueStartup::GetNoHints() {
    MyLevel::GetNoHints();
}

void CatalogueStartup::GetTimeNextInterstitial() {
    MyLevel::GetTimeNextInterstitial();
}

void CatalogueStartup::CheckCoinsToHintsUpgrade() {
    MyLevel::CheckCoinsToHintsUpgrade();
}

void CatalogueStartup::HandleFacebookCallback(const std::string& status) {
    MyLevel::HandleFacebookCallback(status);
}
