#pragma once

#include "frame/StartupSteps.h"

// Hands the frame the catalogue's steps of start-up and of the host's callbacks.
class CatalogueStartup : public StartupSteps {
public:
    // Installs the one instance with the frame; call once before TarnoUtil::Init.
    static void Install();

    void GetLevels() override;
    void GetUnlockedPacks() override;
    void GetProgress() override;
    void GetAchievementList() override;
    void GetAchievements() override;
    void GetNoHints() override;
    void GetTimeNextInterstitial() override;
    void CheckCoinsToHintsUpgrade() override;
    void HandleFacebookCallback(const std::string& status) override;
};
