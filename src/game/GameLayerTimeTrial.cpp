/*
 * Runs a time trial: random boards of one size, a count-in, a clock, and the record at the end.
 * One timer callback, CountdownSecond, drives both phases, and countdownStep says which one it is
 * in: 3 to 0 are shown to the player, -1 starts the clock, -2 means it is running. Boards can
 * change under a running clock, because startTimeTrial replaces the model and leaves the timer
 * alone. An interruption goes back to the count-in but keeps secondsLeft and the part of a second
 * already used.
 */
#include "game/GameLayer.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevel.h"
#include "engine/BitmapFontLabel.h"
#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/ScaleTo.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/SceneNo.h"
#include "frame/TarnoUtil.h"
#include "game/TimeTrialCandidates.h"
#include "model/MyGame.h"
#include "util/LenientNumber.h"
#include "widgets/DialogLayer.h"
#include "widgets/DialogType.h"

#include <algorithm>

using engine::Ptr;
using engine::Vec2;

namespace {

// The count-in and the clock are scheduled under the same key, so StopCountdown ends whichever of
// them is running.
constexpr const char* kCountdownKey = "countdown_second";
constexpr const char* kBoardNoFont = "fonts/amaranth_bold_shadow.fnt";
constexpr const char* kTimeFont = "fonts/amaranth_regular_shadow.fnt";
constexpr int kFirstCountdownStep = 3;
constexpr int kClockRunningStep = -2;

} // namespace

Ptr<engine::Scene> GameLayer::sceneTimeTrial(int boardSize, long seconds) {
    Ptr<engine::Scene> scene = engine::Scene::create();
    scene->setTag(static_cast<int>(SceneNo::Game));
    Ptr<GameLayer> layer = engine::make<GameLayer>();
    scene->addChild(layer);
    layer->initTimeTrial(boardSize, seconds);
    return scene;
}

void GameLayer::initTimeTrial(int boardSize_, long seconds) {
    mode = TimeTrialMode;
    boardSize = boardSize_;
    duration = seconds;
    boardNumber = 1;
    secondsLeft = static_cast<int>(duration);
    // Counting in from the first board on: the layout must not show its ends.
    countdownStep = kFirstCountdownStep;
    // The model has to exist before initUI, which hands it to the board, and the labels have to
    // exist before SetButtons and StartCountdown write to them.
    startTimeTrial();
    initUI();
    SetButtons();
    ShowBestMoves();
    StartCountdown();
}

// Picks a board at random from those of this size and puts a fresh model in play. With no
// candidate, or one that fails to load, the new model stays in place without a level, so game is
// not null afterwards.
void GameLayer::startTimeTrial() {
    std::vector<std::string> candidates = TimeTrialCandidates::Collect(LevelGroups, boardSize);
    std::string level = TimeTrialCandidates::PickRandom(candidates);
    // Which board came, out of how many, for whoever follows a run in the log.
    if (level.empty())
        engine::log("time trial: no board of size %d in the packs", boardSize);
    else
        engine::log("time trial: board %d, one of %zu: %s", boardNumber, candidates.size(), level.c_str());
    levelNo = -1;
    retiredGame = std::move(game);
    game = std::make_unique<MyGame>(false);
    won = false;
    if (!level.empty() && !game->LoadGame(level))
        engine::log("time trial: board cannot be played: %s", game->lastError().c_str());
}

void GameLayer::AddTimeTrialLabels() {
    const float s = MyScale;
    boardNoLabel = engine::BitmapFontLabel::create("", kBoardNoFont);
    boardNoLabel->setScale(s);
    boardNoLabel->setPosition(layoutPoints.at("level_no"));
    addChild(boardNoLabel);
    timeLabel = engine::BitmapFontLabel::create("", kTimeFont);
    timeLabel->setScale(0.8f * s);
    timeLabel->setPosition(layoutPoints.at("level_pack"));
    addChild(timeLabel);
    // The third font of the list, or an empty name when the list is shorter, so that a short list
    // is not read past its end.
    countdownLabel = engine::TtfLabel::create("", MyFonts.size() > 2 ? MyFonts[2] : std::string(), 400 * s);
    countdownLabel->setPosition(BoardRestingPosition());
    countdownLabel->setVisible(false);
    addChild(countdownLabel);
}

void GameLayer::SetTimeTrialButtons() {
    boardNoLabel->setString("BOARD " + TarnoUtil::IntToString(boardNumber));
    ShowTimeRemaining();
    // The board in play is not solved yet: on board 4 the status line says 3.
    SetStat(1, TarnoUtil::IntToString(boardNumber - 1));
}

void GameLayer::ShowTimeTrialBest() {
    auto record = MyProgress.find(MyLevel::GetTimeTrialId(boardSize, static_cast<int>(duration)));
    SetStat(2, record == MyProgress.end() ? std::string("-") : record->second);
}

// Counts up before picking, so the log line in startTimeTrial names the new board.
void GameLayer::NextTimeTrialBoard() {
    ++boardNumber;
    startTimeTrial();
}

// Starts from whatever countdownStep holds; the callers set it to 3 first. Calling it again during
// a count-in or a running clock is allowed, since the old timer and animation are removed.
void GameLayer::StartCountdown() {
    countdownActive = true;
    // A shrink still running from an interrupted count-in would carry on over the new "3".
    countdownLabel->stopAllActions();
    countdownLabel->setScale(countdownScaleStart);
    countdownLabel->setVisible(true);
    ShowTimeRemaining();
    // A fresh timer: one still running would carry the time it has waited into the first step.
    unschedule(kCountdownKey);
    schedule(
        kCountdownKey, [this](float dt) { CountdownSecond(dt); }, CountdownStepSeconds);
}

void GameLayer::StopCountdown() {
    countdownActive = false;
    unschedule(kCountdownKey);
}

// One tick of either phase. The count-in takes five: the first four show 3, 2, 1 and GO, each
// lowering the step after showing it, and the fifth finds -1 and starts the clock. From then on
// each tick takes one second off.
void GameLayer::CountdownSecond(float) {
    if (!countdownActive)
        return;
    if (countdownStep <= kClockRunningStep && secondsLeft <= 0)
        return;
    if (countdownStep <= kClockRunningStep) {
        --secondsLeft;
        lastClockTick = engine::Director::instance().getElapsedTime();
        ShowTimeRemaining();
    } else if (countdownStep >= 0) {
        countdownLabel->setVisible(true);
        ShowTimeRemaining();
        countdownLabel->stopAllActions();
        countdownLabel->setScale(countdownScaleStart);
        countdownLabel->runAction(engine::ScaleTo::create(CountdownShrinkSeconds, countdownScaleEnd));
        --countdownStep;
    } else {
        StartClock();
    }
    // The tick that brings the clock from 1 to 0 ends the run in the same call.
    if (secondsLeft == 0)
        endTimeTrial();
}

// The countdown is over: the board shows its ends and takes touches, and the clock ticks every
// second. After an interruption the part of a second the clock had already run is not given again.
void GameLayer::StartClock() {
    countdownLabel->setVisible(false);
    countdownStep = kClockRunningStep;
    board->showPieces = true;
    board->touchEnabled = true;
    board->DrawBoard();
    const double now = engine::Director::instance().getElapsedTime();
    // Set back as if the last tick had come before the interruption. With 0.4 seconds already run,
    // the first tick is due in 0.6; a second interruption 0.1 seconds from now then measures 0.5,
    // so the parts add up.
    lastClockTick = now - secondAlreadyRun;
    const auto firstTick = static_cast<float>(ClockTickSeconds - secondAlreadyRun);
    secondAlreadyRun = 0;
    schedule(
        kCountdownKey, [this](float dt) { CountdownSecond(dt); }, ClockTickSeconds, engine::kRepeatForever,
        firstTick);
}

void GameLayer::ShowTimeRemaining() {
    if (countdownLabel && countdownStep >= 1)
        countdownLabel->setString(TarnoUtil::IntToString(countdownStep));
    else if (countdownLabel && countdownStep == 0)
        countdownLabel->setString("GO");
    if (timeLabel)
        timeLabel->setString(TarnoUtil::GetTimeMinsSecs(static_cast<float>(secondsLeft)));
}

// The words come from the string table, and a missing key leaves a gap rather than failing. One
// solved board takes the singular; 0 takes the plural.
std::string GameLayer::TimeTrialMessage(int solved, long seconds) {
    auto text = [](const char* key) {
        auto found = MyStrings.find(key);
        return found == MyStrings.end() ? std::string() : found->second;
    };
    return text("you_solved") + " " + TarnoUtil::IntToString(solved) + " " +
           text(solved == 1 ? "board" : "boards") + " " + text("in") + " " +
           TarnoUtil::IntToString(static_cast<int>(seconds)) + " " + text("seconds") + ".";
}

void GameLayer::endTimeTrial() {
    StopCountdown();
    // A finger still on the board when time is up may finish the board; it no longer counts.
    board->touchEnabled = false;
    const int solved = boardNumber - 1;
    const std::string key = MyLevel::GetTimeTrialId(boardSize, static_cast<int>(duration));
    auto stored = MyProgress.find(key);
    // No record yet counts as -1, so a first run is stored even with 0 boards solved, but is not
    // announced as a new record. With 4 stored, solving 5 is stored and announced; solving 4 again
    // changes nothing.
    const int previous = stored == MyProgress.end() ? -1 : util::ReadLenientInt(stored->second);
    bool newRecord = false;
    if (previous < solved) {
        MyProgress[key] = TarnoUtil::IntToString(solved);
        MyLevel::SaveProgress();
        newRecord = previous != -1;
    }
    // After the store, so that the status line shows the new best.
    ShowBestMoves();
    lastRunNewRecord = newRecord;
    ShowTimeTrialEnd();
}

void GameLayer::ShowTimeTrialEnd() {
    dialog->Show(DialogTimeTrialOver, lastRunNewRecord ? "msg_new_record" : "msg_times_up",
                 TimeTrialMessage(boardNumber - 1, duration), "msg_play_again|msg_quit", false, true);
}

// A rotation takes the overlays down; a run that is over keeps its way to play again or to quit.
void GameLayer::TimeTrialAfterRebuild() {
    // An ended run is told by all three: the timer stopped, the step at -2 and no seconds left. A
    // run still counting in or ticking gets no dialog.
    if (!countdownActive && countdownStep == kClockRunningStep && secondsLeft == 0)
        ShowTimeTrialEnd();
}

void GameLayer::HandleTimeTrialAnswer(int answer) {
    // Answers follow the order of the dialog's buttons: 0 plays again, 1 quits.
    if (answer == 0) {
        boardNumber = 0;
        countdownStep = kFirstCountdownStep;
        secondsLeft = static_cast<int>(duration);
        // A part of a second left from the last run would shorten the first second of this one.
        secondAlreadyRun = 0;
        NextLevel();
        StartCountdown();
    } else if (answer == 1) {
        TarnoUtil::PrevScene(1);
    }
}

void GameLayer::wentToBackground() {
    if (mode != TimeTrialMode || !countdownActive)
        return;
    // Measured while the clock is running. During a count-in the amount kept from an earlier
    // interruption must stand, as StartClock has not used it yet.
    if (countdownStep == kClockRunningStep) {
        const double sinceTick = engine::Director::instance().getElapsedTime() - lastClockTick;
        secondAlreadyRun = std::clamp(sinceTick, 0.0, static_cast<double>(ClockTickSeconds));
    }
    countdownStep = kFirstCountdownStep;
    board->touchEnabled = false;
    // The last argument covers the pieces; StartClock uncovers them and gives touch back.
    board->InitGame(game.get(), boardRect, false);
    StartCountdown();
    // The window may stay in sight while the game is stopped: it must show the covered board.
    engine::Director::instance().drawScene();
}
