#pragma once

#include "frame/MyColor.h"
#include "frame/MyScene.h"

#include <ctime>
#include <map>
#include <string>
#include <vector>

// Process-wide state of the application frame, read and written directly by every screen.

// Screen metrics, set by TarnoUtil::GetDimensions.
extern float Width;
extern float Height;
extern float DimensionSmall;
extern float DimensionBig;
extern bool IsPortrait;
extern float SizeAdjust;
extern float MyScale;
extern float MyScaleFull;
extern float ButtonWidth;
extern float ButtonHeight;
extern float EndWidth;
extern float LineWidth;

// The epoch of SecondsSince2013: 1 January 2013, 00:00 local time.
extern std::tm y2013;

// What the host reports at start-up.
extern float Density;
extern float DeviceSize;
extern std::string VersionName;
extern bool HasInstalledAnotherApp;
extern bool IsNewUser;

extern std::map<std::string, std::string> MyStrings;
extern std::vector<MyColor> MyColors;
extern std::vector<std::string> MyFonts;

// The screen history, the current screen last.
extern std::vector<MyScene> Scenes;

// Host messages and advertising, for this process only.
extern std::vector<std::string> UpdateMessages;
extern bool PromptedNewVersion;
extern int NoInterstitialsShown;
extern int NextInterstitialDue;

// Puts every global above back to its value at process start, and lets TarnoUtil::Init run again.
// For tests; the installed host, start-up steps and screen builders are left as they are.
void ResetFrameGlobals();
