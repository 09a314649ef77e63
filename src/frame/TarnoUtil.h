#pragma once

#include "engine/Color.h"
#include "engine/Rect.h"
#include "engine/Ref.h"
#include "engine/Vec2.h"
#include "frame/MyScaled.h"
#include "frame/MyScene.h"
#include "util/WallClock.h"

#include <string>
#include <vector>

namespace engine {
class NineSliceSprite;
class Scene;
class Sprite;
class SpriteBatch;
} // namespace engine
namespace host {
class Host;
}

// The game's toolbox: start-up, screen metrics and asset sets, texts, strings, numbers, geometry and
// time, colours and fonts, preferences and the other host calls, the screen history and audio.
// Static members only; never instantiated.
class TarnoUtil {
public:
    TarnoUtil() = delete;

    // --- start-up, metrics, asset sets ---------------------------------------------------------------

    // Who the game talks to; must be installed before Init, and is not owned.
    static void SetHost(host::Host* host);
    static host::Host* GetHost();

    // Runs the frame's and the catalogue's (FrameHooks) start-up steps; needs both the host and the
    // catalogue's steps. Runs once per process; a later call only logs that it was ignored.
    static void Init();
    static bool HasRunInit();
    static void ForgetInitForTesting();

    static void GetDimensions();
    static engine::Ptr<MyScaled> GetScaled(const std::string& name, float scale);
    static std::string GetFilePath(const std::string& name, float scale);
    static float GetScaleAdj(float scale);
    static engine::Ptr<engine::Sprite> GetScaledSprite(const std::string& name, float scale, bool unitScale);
    static engine::Ptr<engine::NineSliceSprite> GetScaled9Sprite(const std::string& name, float scale,
                                                                 bool unitScale, bool halveOnSmall);
    static engine::Ptr<engine::SpriteBatch> GetScaledBatchNode(const std::string& name, float scale);

    // --- texts, files, strings, numbers, geometry, time ----------------------------------------------

    static void InitStrings();
    // Fills MyStrings from the text of a table (key=text lines); InitStrings reads "strings-en.txt".
    static void ParseStrings(const std::string& text);
    static std::string ReadFile(const std::string& name);
    static std::vector<std::string> split(const std::string& text, const std::string& separator);
    static std::vector<std::string> split(const std::string& text, const std::string& separator,
                                          std::vector<std::string>& into);
    static std::string StrReplace(const std::string& text, const std::string& from, const std::string& to);
    static std::string IntToString(int n);
    static int CompareNumbers(int a, int b);
    static int EnsureBetween(int v, int low, int high);
    static bool contains(const std::vector<int>& list, int v);
    static int indexOf(const std::vector<int>& list, int v);
    static float GetDistance(engine::Vec2 p, engine::Vec2 q);
    static float GetX(const engine::Rect& rect, float a, float b);
    static float GetY(const engine::Rect& rect, float a, float b);
    static engine::Vec2 GetPoint(const engine::Rect& rect, float a, float b, float c, float d);
    static util::WallClockTime GetTime();
    static int GetTimeDiff(const util::WallClockTime& t1, const util::WallClockTime& t2);
    static int SecondsSince2013();
    static std::string GetTimeHoursMins(float s);
    static std::string GetTimeMinsSecs(float s);
    static std::string GetTimeSecs(float s);

    // --- colours and fonts -----------------------------------------------------------------------------

    static void InitColors();
    static void InitFonts();
    static engine::Color3B ColorFromInt(int v);
    // Reads the text as a hexadecimal number (as strtoul does: blanks, an optional 0x); text that
    // is no hexadecimal number gives black.
    static engine::Color3B ColorFromString(const std::string& text);
    static bool CheckColor(engine::Color3B c, int r, int g, int b);
    static int ColorGetV(engine::Color3B c);

    // --- preferences: every call goes to the host ------------------------------------------------------

    static std::string GetPrefString(const std::string& key, const std::string& defaultValue);
    static int GetPrefInt(const std::string& key, int defaultValue);
    static bool GetPrefBool(const std::string& key, bool defaultValue);
    static void SetPrefString(const std::string& key, const std::string& value);
    static void SetPrefInt(const std::string& key, int value);
    static void SetPrefBool(const std::string& key, bool value);
    static std::string GetPrefStringRaw(const std::string& key, const std::string& defaultValue);
    static void FixSharedPrefs();

    // --- other host calls ------------------------------------------------------------------------------

    static std::string ReadCustomLevels();
    static void WriteCustomLevels(const std::string& text);
    static void GoToStoreLink();
    static void AnalyticsRecordView(const std::string& name);
    static void AnalyticsRecordEvent(const std::string& name);
    static void ShowHourglass(bool on);
    static void ShowMoreApps();
    // The board picture is drawn by the writer in FrameHooks, for hosts that save it themselves.
    static void PostScreenshot(const std::string& levelId, const std::string& message);
    // Where the host keeps the picture of a post on this machine; empty when it keeps none.
    static std::string PostFolder();
    static void ShowAd(int x, int y, int bottom);
    static void HideAd();
    static void ShowInterstitial();

    // --- host messages and the rating prompt -----------------------------------------------------------

    static bool NeedDisplayMessage(const std::string& key);
    // The answer to the rating dialog; `currentDialog` is the type of the dialog shown last
    // (DialogCurrent of the widgets). False, with nothing done, for any other dialog than rating.
    static bool HandleGenericDialog(int currentDialog, int button);
    static constexpr int RatingDialogType = 10;
    // Whether version name `a` comes before `b`: the dot-separated numbers are compared one by one,
    // a missing one counting as 0, so 1.2.3 comes before 1.3 and 1.3 equals 1.3.0.
    static bool IsOlderVersion(const std::string& a, const std::string& b);
    // Whether the game screen should offer the update: enough update lines arrived, it has not been
    // offered in this process, and the host's newest version is greater than this one.
    static bool NewVersionAvailable();

    // --- screen history and transitions ----------------------------------------------------------------

    static void ChangeScene(engine::Scene* scene, TransitionType transition, bool forward, bool record);
    static void NextScene(engine::Scene* scene, TransitionType transition);
    static void PrevScene(int n);
    static SceneNo CheckLastScene();
    static bool IsValidOrientationChange();

    // --- audio ----------------------------------------------------------------------------------------

    static void SetMusic(bool on);
    static void SetSFX(bool on);
    static void CheckMusic();
    static void PlayEffect(const std::string& name, float pitch);
};
