/*
 * Defines the frame's shared variables with their start values and puts them back on request. The
 * values stand twice, in the definitions and in ResetFrameGlobals, so a new variable or a changed
 * default has to be entered in both.
 */
#include "frame/FrameGlobals.h"

#include "frame/FrameClock.h"
#include "frame/TarnoUtil.h"

float Width = 0;
float Height = 0;
float DimensionSmall = 0;
float DimensionBig = 0;
bool IsPortrait = false;
float SizeAdjust = 1.0f;
float MyScale = 1.0f;
float MyScaleFull = 1.0f;
float ButtonWidth = 0;
float ButtonHeight = 0;
float EndWidth = 0;
float LineWidth = 0;

// All zero until TarnoUtil::Init fills in the date.
std::tm y2013{};

float Density = 1.0f;
float DeviceSize = 1.0f;
std::string VersionName;
bool HasInstalledAnotherApp = false;
bool IsNewUser = false;

std::map<std::string, std::string> MyStrings;
std::vector<MyColor> MyColors;
std::vector<std::string> MyFonts;

std::vector<MyScene> Scenes;

std::vector<std::string> UpdateMessages;
bool PromptedNewVersion = false;
int NoInterstitialsShown = 0;
int NextInterstitialDue = 0;

void ResetFrameGlobals() {
    Width = Height = DimensionSmall = DimensionBig = 0;
    IsPortrait = false;
    SizeAdjust = MyScale = MyScaleFull = 1.0f;
    ButtonWidth = ButtonHeight = EndWidth = LineWidth = 0;
    y2013 = std::tm{};
    Density = DeviceSize = 1.0f;
    VersionName.clear();
    HasInstalledAnotherApp = IsNewUser = false;
    MyStrings.clear();
    MyColors.clear();
    MyFonts.clear();
    Scenes.clear();
    UpdateMessages.clear();
    PromptedNewVersion = false;
    NoInterstitialsShown = 0;
    NextInterstitialDue = 0;
    // State kept outside this file goes back too: otherwise a clock stopped by one test would stay
    // stopped in the next, and Init would return early without filling the tables cleared above.
    FrameClock::useSystemClock();
    TarnoUtil::ForgetInitForTesting();
}
