#pragma once

#include "board/MyBoard.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Layer.h"
#include "engine/NineSliceSprite.h"
#include "engine/Rect.h"
#include "engine/RenderTexture.h"
#include "engine/Scene.h"
#include "game/AchievementLayer.h"
#include "game/EndLevelLayer.h"
#include "engine/TtfLabel.h"
#include "game/GameLayout.h"
#include "game/LevelWin.h"
#include "model/MyGame.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class MyAchievement;
class MyLevelGroup;
class TutorialLayer;

// The screen on which a level is played: the model of the level in play on one of two boards, the
// title with the arrows to the neighbouring levels, the status line, and the buttons back, share,
// undo, reset and hint. Moving between levels pushes the old board out with the new one.
class GameLayer : public engine::Layer {
public:
    static constexpr int NormalMode = 0;
    static constexpr int TimeTrialMode = 1;
    static constexpr float ChangeLevelSeconds = 0.4f;

    // A level of a pack (or of the custom levels) in normal play; the scene carries the game
    // screen's number as its tag.
    static engine::Ptr<engine::Scene> sceneNormal(MyLevelGroup* group, int levelNo);
    // A time trial: as many random boards of the size as the player solves in that many seconds.
    static engine::Ptr<engine::Scene> sceneTimeTrial(int boardSize, long seconds);

    GameLayer();
    ~GameLayer() override;

    void initNormal(MyLevelGroup* group, int levelNo);
    void initTimeTrial(int boardSize, long seconds);
    void LoadGame();
    void ChangeLevel(bool forward);
    void PrevLevel() { ChangeLevel(false); }
    void NextLevel() { ChangeLevel(true); }
    void Undo();
    void Reset();
    void Hint();
    void AnimateHints(bool quick);
    bool CheckDisplayWin(bool fromTouch);
    void CheckAchievements();
    void CheckUpdateMessages();
    // After the player chose the next level at the end of a level: an interstitial when one is
    // due, otherwise perhaps the rating prompt.
    void CheckAdvertising();
    // Moving on from a solved level: the next level, then the advertising check.
    void NextLevelAfterWin();
    bool ShowPieces() const;

    // The time trial's run.
    void startTimeTrial();
    void StartCountdown();
    void StopCountdown();
    void CountdownSecond(float dt);
    void ShowTimeRemaining();
    void endTimeTrial();
    // "You solved 3 boards in 60 seconds."
    static std::string TimeTrialMessage(int solved, long seconds);
    // Going to the background mid-run: the clock stands still with the game, the board is covered,
    // and coming back counts in again before the clock goes on.
    void wentToBackground();

    // Layout and status.
    void initUI();
    void SetButtons();
    void SetStat(int index, const std::string& text);
    void ShowBestMoves();
    void PlayConnectSFX();
    static float ConnectPitch(int joined, int flows);

    // Sharing. The picture is the decorated board of a post or of the end of the level; with
    // forEndPanel it carries this game's result.
    engine::Ptr<engine::RenderTexture> GetScreenshot(bool forEndPanel);
    void PostScreenshot(bool finished);
    std::string PostMessage(bool finished) const;
    void facebookStatusChanged();

    void menuCallback(engine::Ref* sender);
    void menuObjCallback(MyBoard* sender, int* code);
    void keyBackClicked() override;
    void orientationChanged();
    void hintsBalanceChanged();

    void onEnter() override;
    void onExit() override;

    // The level's id with the pack's prefix ("a12"), empty without a pack.
    std::string LevelId() const;

    int mode = NormalMode;
    MyLevelGroup* group = nullptr; // not owned: the catalogue lives for the process
    int levelNo = -1;
    int levelCount = 0;
    std::unique_ptr<MyGame> game;
    // The model the other board still shows while it slides out; gone at the next change.
    std::unique_ptr<MyGame> retiredGame;
    engine::Ptr<MyBoard> boardA, boardB;
    MyBoard* board = nullptr; // boardA or boardB
    engine::Rect boardRect;
    bool introShown = false;
    int winCount = 0;
    // Whether the level in play has been won; a won board takes no more win checks.
    bool won = false;
    // The last win of this screen and the last achievement it earned, for the end of the level.
    std::optional<LevelWin> lastWin;
    MyAchievement* lastAchievement = nullptr;

    engine::Ptr<MyButton> backButton, shareButton, undoButton, resetBoardButton, hintButton;
    engine::Ptr<MySprite> prevLevelButton, nextLevelButton;
    engine::Ptr<DialogLayer> dialog;
    engine::Ptr<TutorialLayer> tutorialLayer;
    engine::Ptr<EndLevelLayer> endLevelLayer;
    engine::Ptr<AchievementLayer> achievementLayer;
    engine::Ptr<engine::BitmapFontLabel> levelLabel, packLabel;
    float levelPlateWidth = 0;
    std::array<std::string, 4> statCaptions;
    std::array<engine::Ptr<engine::BitmapFontLabel>, 4> statLabels;
    engine::Ptr<engine::NineSliceSprite> statsBackground;
    engine::Ptr<engine::BitmapFontLabel> boardNoLabel, timeLabel;
    engine::Ptr<engine::TtfLabel> countdownLabel;
    GameLayout layoutPoints;

    // The time trial's state; in normal play the clock runs from the start (countdownStep -2).
    int boardSize = 0;
    long duration = 0;
    int boardNumber = 0;
    int countdownStep = -2;
    int secondsLeft = 0;
    bool countdownActive = false;
    float countdownScaleStart = 3.5f;
    float countdownScaleEnd = 1.0f;
    // Director time of the clock's last tick, and how much of a second had passed on the clock when
    // the run was last interrupted: the next tick comes that much sooner once the clock runs again.
    double lastClockTick = 0;
    double secondAlreadyRun = 0;
    // Whether the run that ended last beat a record.
    bool lastRunNewRecord = false;

    static constexpr float CountdownStepSeconds = 0.7f;
    static constexpr float ClockTickSeconds = 1.0f;
    static constexpr float CountdownShrinkSeconds = 0.3f;

    static constexpr int HintPulseActionTag = 0x6001;

private:
    void AddBackdrop();
    void AddBoards();
    void AddTitle();
    void AddStatus();
    void AddButtons();
    void PlaceTitleRow();
    void FitTitleToPlate();
    void BoardEntrance();
    void ShowNoHintsLeft();
    void HandleDialogAnswer();
    void HandleEndLevelChoice();
    void ShowEndLevel();
    void InstallPictureWriter();
    void HandleTimeTrialAnswer(int answer);
    void AddTimeTrialLabels();
    void SetTimeTrialButtons();
    void ShowTimeTrialBest();
    void NextTimeTrialBoard();
    void StartClock();
    void ShowTimeTrialEnd();
    void TimeTrialAfterRebuild();
    void RecordWin();
    void AfterModelChange();
    MyBoard* OtherBoard() const;
    engine::Vec2 BoardRestingPosition() const;
};
