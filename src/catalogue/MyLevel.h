#pragma once

#include "catalogue/MyLevelGroup.h"

#include <string>

// The level catalogue, the player's progress and opened packs, achievements, the hint balance,
// the custom level store and the spacing of interstitials. Every value the player earns is stored
// through the host at the moment it changes.
class MyLevel {
public:
    MyLevel() = delete;

    static constexpr int SecondsBetweenFacebookHints = 10800;

    // Catalogue.
    static void GetLevels();

    // Progress and opened packs.
    static void GetProgress();
    static void SaveProgress();
    static void ResetProgress();
    static int GetNoLevelsComplete(int minStatus, const std::string& prefix);
    static void GetUnlockedPacks();
    static void SaveUnlockedPacks();
    static bool IsPackUnlocked(const MyLevelGroup* group);
    static void UnlockPack(const std::string& id);
    static std::string GetTimeTrialId(int boardSize, int seconds);

    // Achievements.
    static void GetAchievementList();
    static void GetAchievements();
    static void SaveAchievements();
    static void ResetAchievements();

    // Hint balance.
    static void GetNoHints();
    static void SetNoHints(int n);
    static void IncrNoHints(int d);
    static void CheckCoinsToHintsUpgrade();
    static void HandleFacebookCallback(const std::string& status);
    static void UsedFacebookHint();
    static int SecondsUntilFacebookHint();

    // Custom levels, never cached: the host's text is read whenever it is needed.
    static std::string ReadCustomLevels();
    static void WriteCustomLevels(const std::string& text);
    static int SaveNewLevel(const std::string& level);
    static void SaveLevel(int n, const std::string& level);
    static void DeleteLevel(int n);

    // Interstitials.
    static void GetTimeNextInterstitial();
};
