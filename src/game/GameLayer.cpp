/*
 * Runs the game screen: it loads a level into a model, shows it on a board and turns taps, dialog
 * answers and notifications into moves, hints and level changes. Two boards take turns, one
 * sliding out while the other slides in with the next model, so the previous model is kept for one
 * more change. Board events come through menuObjCallback, everything tapped elsewhere through
 * menuCallback. The model is loaded before the interface that shows it is built.
 */
#include "game/GameLayer.h"

#include "board/MyBoard.h"
#include "catalogue/MyLevel.h"
#include "catalogue/MyLevelGroup.h"
#include "engine/EaseOut.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/NotificationCenter.h"
#include "frame/FrameGlobals.h"
#include "frame/FrameHooks.h"
#include "frame/SceneNo.h"
#include "frame/TarnoUtil.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "widgets/DialogLayer.h"
#include "widgets/DialogType.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/WidgetGlobals.h"

using engine::Vec2;

namespace {

constexpr float kPushEaseRate = 1.5f;
constexpr const char* kOrientationChanged = "ori_change";
constexpr const char* kHintBalanceChanged = "hint_balance_changed";
constexpr const char* kPostStatusChanged = "facebook_status_changed";

} // namespace

engine::Ptr<engine::Scene> GameLayer::sceneNormal(MyLevelGroup* group, int levelNo) {
    engine::Ptr<engine::Scene> scene = engine::Scene::create();
    scene->setTag(static_cast<int>(SceneNo::Game));
    engine::Ptr<GameLayer> layer = engine::make<GameLayer>();
    scene->addChild(layer);
    layer->initNormal(group, levelNo);
    return scene;
}

GameLayer::GameLayer() {
    setKeypadEnabled(true);
    MyLevel::GetNoHints();
}

GameLayer::~GameLayer() = default;

void GameLayer::initNormal(MyLevelGroup* group_, int levelNo_) {
    mode = NormalMode;
    group = group_;
    // Without a group the count stays 0, which makes ChangeLevel refuse every target.
    levelCount = 0;
    if (group) {
        // Custom levels are counted from their stored text, one level to a line.
        levelCount = group->IsCustom()
                         ? static_cast<int>(TarnoUtil::split(MyLevel::ReadCustomLevels(), "\n").size())
                         : group->levelCount;
    }
    levelNo = levelNo_;
    LoadGame();
    initUI();
    SetButtons();
    ShowBestMoves();
    CheckUpdateMessages();
}

std::string GameLayer::LevelId() const {
    return group ? group->GetLevelId(levelNo, true) : std::string();
}

void GameLayer::LoadGame() {
    std::string level;
    if (group) {
        std::vector<std::string> lines = TarnoUtil::split(group->ReadLevels(), "\n");
        // Level numbers start at 1, list indexes at 0. A number out of range, or no group, leaves
        // the text empty, and the model is still asked to load it.
        if (levelNo >= 1 && levelNo <= static_cast<int>(lines.size()))
            level = lines[static_cast<std::size_t>(levelNo - 1)];
    }
    // The board still showing the old model slides out while the new one comes in, and a finger
    // may still be dragging on it: the old model goes with the next change, not this one.
    retiredGame = std::move(game);
    // Going from level 3 to 4 to 5, loading 4 retires the model of 3; loading 5 frees that one and
    // retires the model of 4.
    game = std::make_unique<MyGame>(false);
    won = false;
    // A failure is only logged; game is never null after this method.
    if (!game->LoadGame(level))
        engine::logWarning("level %s cannot be played: %s", LevelId().c_str(), game->lastError().c_str());
    TarnoUtil::AnalyticsRecordView("Game_" + LevelId());
}

bool GameLayer::ShowPieces() const {
    // Only a time trial holds the pieces back, until its countdown reaches -2.
    return mode != TimeTrialMode || countdownStep == -2;
}

MyBoard* GameLayer::OtherBoard() const {
    return board == boardA.get() ? boardB.get() : boardA.get();
}

Vec2 GameLayer::BoardRestingPosition() const {
    // boardRect is measured from the top and node positions from the bottom, so y is flipped: with
    // Height 1920 and a middle at 800, the board rests at 1120.
    return Vec2(boardRect.getMidX(), Height - boardRect.getMidY());
}

void GameLayer::ChangeLevel(bool forward) {
    const int target = levelNo + (forward ? 1 : -1);
    if (mode != NormalMode || target < 1 || target > levelCount)
        return;
    MyBoard* old = board;
    board = OtherBoard();
    levelNo = target;
    LoadGame();
    ShowBestMoves();
    // From the second change on, the incoming board last showed the model that LoadGame has just
    // freed, so it must get the new one before it is drawn or touched.
    board->InitGame(game.get(), boardRect, ShowPieces());
    SetButtons();
    // The outgoing board still shows the old model, and new touches must not play on it.
    old->touchEnabled = false;
    board->touchEnabled = ShowPieces();

    const Vec2 rest = BoardRestingPosition();
    const float travel = IsPortrait ? 2 * Width : Width;
    // Forward, the old board leaves to the left and the new one enters from the right; backward it
    // is the reverse. In portrait with Width 1080 the distance is 2160.
    const Vec2 d(forward ? travel : -travel, 0);
    old->stopAllActions();
    old->runAction(
        engine::EaseOut::create(engine::MoveTo::create(ChangeLevelSeconds, rest - d), kPushEaseRate));
    // A quick second change can catch this board still sliding out, so its action is stopped and
    // its place set outright.
    board->stopAllActions();
    board->setScale(1);
    board->setPosition(rest + d);
    board->runAction(
        engine::EaseOut::create(engine::MoveTo::create(ChangeLevelSeconds, rest), kPushEaseRate));
}

void GameLayer::Undo() {
    game->Undo();
    AfterModelChange();
}

void GameLayer::Reset() {
    game->Reset(false);
    AfterModelChange();
}

// A won board takes no touches; taking a move back or clearing it opens it to play again.
void GameLayer::AfterModelChange() {
    won = false;
    board->touchEnabled = ShowPieces();
    board->DrawBoard();
    SetButtons();
}

void GameLayer::menuObjCallback(MyBoard* sender, int* code) {
    if (sender != boardA.get() && sender != boardB.get())
        return;
    // Code 0 updates just the pipe figure; code 1 goes on to the sound, the buttons and the test
    // for a win.
    if (*code == 0) {
        SetStat(3, game->GetPipeComplete());
        return;
    }
    if (*code != 1)
        return;
    if (game->touchResult == 1)
        PlayConnectSFX();
    else if (game->touchResult == 2)
        TarnoUtil::PlayEffect("break_path", 1.0f);
    SetButtons();
    CheckDisplayWin(true);
    // Runs once when the counter stands at 0, then -1 keeps it from repeating. With 2 of 6 flows
    // correct, 0.33 is below half and the hints are animated; with 3 of 6 they are not.
    if (game->movesUntilCheck == 0) {
        const float flows = static_cast<float>(game->paths.size());
        if (static_cast<float>(game->GetCorrectPathCount()) / flows < 0.5f)
            AnimateHints(false);
        game->movesUntilCheck = -1;
    }
}

void GameLayer::menuCallback(engine::Ref* sender) {
    // Without this test a null sender would match the first widget pointer that is itself null.
    if (sender == nullptr)
        return;
    if (sender == backButton.get()) {
        TarnoUtil::PrevScene(1);
    } else if (sender == prevLevelButton.get()) {
        PrevLevel();
    } else if (sender == nextLevelButton.get()) {
        NextLevel();
    } else if (sender == shareButton.get()) {
        PostScreenshot(false);
    } else if (sender == undoButton.get()) {
        Undo();
    } else if (sender == resetBoardButton.get()) {
        Reset();
    } else if (sender == hintButton.get()) {
        Hint();
    } else if (sender == dialog.get()) {
        HandleDialogAnswer();
    } else if (sender == endLevelLayer.get()) {
        HandleEndLevelChoice();
    }
}

void GameLayer::HandleEndLevelChoice() {
    // For every choice but sharing, the panel has already hidden itself. Closing it falls to the
    // default, which leaves the solved board in place.
    switch (endLevelLayer->clickedNo) {
    case EndLevelLayer::ClickedLevelSelect:
        TarnoUtil::PrevScene(1);
        break;
    case EndLevelLayer::ClickedReplay:
        game->RevertGame();
        Reset();
        break;
    case EndLevelLayer::ClickedNext:
        NextLevelAfterWin();
        break;
    case EndLevelLayer::ClickedShare:
        PostScreenshot(true);
        break;
    default:
        break;
    }
}

void GameLayer::HandleDialogAnswer() {
    const int answer = dialog->clickedNo;
    // Dialogs common to the whole program are answered first; only the rest are matched here.
    if (TarnoUtil::HandleGenericDialog(DialogCurrent, answer))
        return;
    if (DialogCurrent == DialogNewVersion && answer == 0)
        TarnoUtil::GoToStoreLink();
    else if (DialogCurrent == DialogAlmostThere && answer == 1)
        Hint();
}

void GameLayer::keyBackClicked() {
    if (dialog && dialog->isShowing)
        return;
    // The player stays on the solved board.
    if (endLevelLayer && endLevelLayer->isShowing) {
        // Hide does not call the handler, so no choice is reported.
        endLevelLayer->Hide();
        return;
    }
    TarnoUtil::PlayEffect("click", 1.0f);
    TarnoUtil::PrevScene(1);
}

void GameLayer::onEnter() {
    engine::Layer::onEnter();
    auto& centre = engine::NotificationCenter::instance();
    // The observers capture this, so onExit has to remove each of them.
    centre.addObserver(this, kOrientationChanged, [this](engine::Ref*) { orientationChanged(); });
    centre.addObserver(this, kHintBalanceChanged, [this](engine::Ref*) { hintsBalanceChanged(); });
    centre.addObserver(this, kPostStatusChanged, [this](engine::Ref*) { facebookStatusChanged(); });
    InstallPictureWriter();
}

void GameLayer::onExit() {
    auto& centre = engine::NotificationCenter::instance();
    centre.removeObserver(this, kOrientationChanged);
    centre.removeObserver(this, kHintBalanceChanged);
    centre.removeObserver(this, kPostStatusChanged);
    FrameHooks::SetPostPictureWriter(nullptr);
    // The boards let go of a finger still down while they leave the stage, so the models go after.
    engine::Layer::onExit();
    // The boards can outlive this point, so their raw pointers are cleared before the models are
    // freed.
    for (MyBoard* each : {boardA.get(), boardB.get()}) {
        if (each)
            each->game = nullptr;
    }
    game.reset();
    retiredGame.reset();
}

void GameLayer::orientationChanged() {
    if (!TarnoUtil::IsValidOrientationChange())
        return;
    // The tutorial comes back in the new layout if it was open or about to open.
    const bool tutorialOpen = tutorialLayer && tutorialLayer->IsOpen();
    // An open panel goes with the old layout, and its banner with it.
    if (endLevelLayer && endLevelLayer->isShowing)
        endLevelLayer->Hide();
    // Stopping the children's actions lets a board still sliding out go with the old layout.
    removeAllChildren(true);
    // The dimensions are read again before initUI lays the screen out. The model is left alone, so
    // the moves made so far survive the turn.
    TarnoUtil::GetDimensions();
    initUI();
    SetButtons();
    ShowBestMoves();
    if (tutorialOpen)
        tutorialLayer->Show();
}

// Reached through a notification, so it can come while a dialog of any kind is up; that dialog is
// taken down first.
void GameLayer::hintsBalanceChanged() {
    dialog->Hide();
    SetButtons();
    AnimateHints(true);
}
