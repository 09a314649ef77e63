#pragma once

#include <string>

// The steps of start-up and of the host's callbacks that belong to the level catalogue, which the
// frame cannot link. The catalogue (or the program) installs one with TarnoUtil::SetStartupSteps
// before TarnoUtil::Init; Init refuses to run without it.
class StartupSteps {
public:
    virtual ~StartupSteps() = default;

    // In the order Init runs them, interleaved with the frame's own steps.
    virtual void GetLevels() = 0;
    virtual void GetUnlockedPacks() = 0;
    virtual void GetProgress() = 0;
    virtual void GetAchievementList() = 0;
    virtual void GetAchievements() = 0;
    virtual void GetNoHints() = 0;
    virtual void GetTimeNextInterstitial() = 0;

    // Run on the game thread when the host's start-up data and post results arrive.
    virtual void CheckCoinsToHintsUpgrade() = 0;
    virtual void HandleFacebookCallback(const std::string& status) = 0;
};
