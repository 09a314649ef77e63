/*
 * Builds the game screen and keeps its texts and buttons in step with the model. initUI works out
 * the layout, creates the parts and hands the model to the first board, so the mode, the pack and
 * the game must be set before it runs. After that SetButtons is the general refresh after a
 * change: it reads the model and the hint balance and writes the title, the arrows, the status
 * line and the buttons. ShowBestMoves fills in the best result separately, as that comes from the
 * stored progress and not from the model.
 */
#include "game/GameLayer.h"

#include "board/MyBoard.h"
#include "catalogue/CatalogueGlobals.h"
#include "catalogue/LevelRecord.h"
#include "catalogue/MyLevelGroup.h"
#include "engine/BitmapFontLabel.h"
#include "engine/DelayTime.h"
#include "engine/EaseOut.h"
#include "engine/NineSliceSprite.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Sprite.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "game/TutorialLayer.h"
#include "model/MyGame.h"
#include "widgets/BackgroundLayer.h"
#include "widgets/DialogLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/WidgetUtil.h"

#include <algorithm>

using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kTitleFont = "fonts/amaranth_bold_shadow.fnt";
constexpr const char* kPackFont = "fonts/amaranth_regular_shadow.fnt";
constexpr const char* kStatFont = "fonts/amaranth_regular.fnt";
constexpr std::uint8_t kVeilOpacity = 25;
constexpr engine::Color3B kVeilColour = engine::Color3B::white(); // gfx/pixel.png, untinted
constexpr engine::Color3B kPerfectGold{224, 219, 0};
constexpr float kEntranceDelay = 0.2f, kEntranceSeconds = 0.3f, kEntranceEaseRate = 1.5f;

// A nine-slice picture stretched to a size on screen.
Ptr<engine::NineSliceSprite> Panel(const std::string& image, Vec2 centre, Size size) {
    const float s = MyScale;
    Ptr<engine::NineSliceSprite> panel = TarnoUtil::GetScaled9Sprite(image, s, false, false);
    if (panel) {
        const float a = TarnoUtil::GetScaleAdj(s);
        panel->setPreferredSize(Size(a * size.width / s, a * size.height / s));
        panel->setPosition(centre);
    }
    return panel;
}

// The label starts out empty; its text is set by the caller or by a later refresh.
Ptr<engine::BitmapFontLabel> FontLabel(const std::string& font, float scale, Vec2 at, Vec2 anchor) {
    Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create("", font);
    label->setScale(scale);
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    return label;
}

} // namespace

void GameLayer::initUI() {
    // Everything below places itself by these points, so they come first.
    layoutPoints = GameLayout::ForScreen();
    boardRect = layoutPoints.boardRect;
    AddBackdrop();
    AddBoards();
    AddTitle();
    AddStatus();
    AddButtons();
    endLevelLayer = EndLevelLayer::create(this, &GameLayer::menuCallback);
    addChild(endLevelLayer, 2);
    dialog = DialogLayer::create(this, &GameLayer::menuCallback);
    addChild(dialog, 0);
    achievementLayer = AchievementLayer::create();
    addChild(achievementLayer, 3);

    // The screen starts on boardA; boardB gets no model here.
    board = boardA.get();
    board->InitGame(game.get(), boardRect, ShowPieces());
    BoardEntrance();
    // The board takes no touches while its pieces are covered, nor when initUI runs for a level
    // that is already won.
    if (!ShowPieces() || won)
        board->touchEnabled = false;
    tutorialLayer = TutorialLayer::create(TutorialLayer::Game);
    addChild(tutorialLayer, 10);
    // Over a run it would eat the clock; it waits for the first level played.
    if (mode == NormalMode)
        tutorialLayer->ShowIfNeeded();
}

void GameLayer::AddBackdrop() {
    backButton = WidgetUtil::CreateBtnPrevScreen(this, &GameLayer::menuCallback, IsPortrait);
    if (backButton) {
        backButton->setPosition(layoutPoints.backButton);
        addChild(backButton, 1);
    }
    // The veil (the white pixel stretched over the window at a low opacity) is baked into the
    // background's pictures rather than blended over the whole window every frame.
    addChild(BackgroundLayer::create(engine::ColorMix{kVeilColour, kVeilOpacity}));
    if (layoutPoints.portrait) {
        if (Ptr<engine::NineSliceSprite> band =
                Panel("rounded_dark.png", layoutPoints.bandCentre, layoutPoints.bandSize))
            addChild(band);
    }
}

void GameLayer::AddBoards() {
    boardA = MyBoard::create(this, &GameLayer::menuObjCallback, true, false);
    boardB = MyBoard::create(this, &GameLayer::menuObjCallback, false, false);
    for (MyBoard* each : {boardA.get(), boardB.get()}) {
        // Scaled about the board's centre, which is the layer's origin.
        each->setAnchorPoint(Vec2(0, 0));
        each->setPosition(BoardRestingPosition());
        addChild(each);
    }
}

void GameLayer::AddTitle() {
    const float s = MyScale;
    const bool portrait = layoutPoints.portrait;
    if (Ptr<engine::Sprite> plate =
            TarnoUtil::GetScaledSprite(portrait ? "level_portrait.png" : "level_landscape.png", s, false)) {
        plate->setPosition(layoutPoints.at("level"));
        addChild(plate);
        // The width on screen, scale included, for FitTitleToPlate to measure against.
        levelPlateWidth = plate->getContentSize().width * plate->getScaleX();
    }
    levelLabel = FontLabel(kTitleFont, 0.9f * s, layoutPoints.at("level_no"), Vec2(0.5f, 0.5f));
    addChild(levelLabel);
    // Stays null without a pack; PlaceTitleRow checks for that and centres the title alone.
    packLabel = nullptr;
    if (group) {
        packLabel = FontLabel(kPackFont, 0.55f * s, layoutPoints.at("level_pack"), Vec2(0.5f, 0.5f));
        packLabel->setString(group->name);
        addChild(packLabel);
    }
    prevLevelButton = MySprite::create(this, &GameLayer::menuCallback, "prev.png", s);
    nextLevelButton = MySprite::create(this, &GameLayer::menuCallback, "next.png", s);
    for (const auto& [arrow, place] :
         {std::pair{prevLevelButton.get(), "prev"}, {nextLevelButton.get(), "next"}}) {
        arrow->setPosition(layoutPoints.at(place));
        arrow->setDimWhenDisabled(true);
        // Without a pack there are no neighbouring levels, so the arrows are created but hidden.
        arrow->setVisible(group != nullptr);
        addChild(arrow);
    }
    if (mode == TimeTrialMode)
        AddTimeTrialLabels();
}

void GameLayer::AddStatus() {
    const float s = MyScale, S = MyScaleFull;
    statsBackground = Panel("rounded_dark.png", layoutPoints.statsCentre, layoutPoints.statsSize);
    if (statsBackground)
        addChild(statsBackground);
    // The order is fixed by the index given to SetStat: 0 flows, 1 moves or solved boards, 2 best,
    // 3 pipe. SetButtons and ShowBestMoves rely on it.
    statCaptions = {"flows:", mode == TimeTrialMode ? "solved:" : "moves:", "best:", "pipe:"};
    const Vec2 stats = layoutPoints.at("stats");
    for (std::size_t i = 0; i < statLabels.size(); ++i) {
        if (layoutPoints.portrait) {
            // One row in two halves: flows and best are anchored at their left edge, moves and
            // pipe at their right, so the texts of a pair grow towards each other and not off the
            // screen.
            const float xs[] = {30 * S, Width / 2 - 15 * S, Width / 2 + 75 * S, Width - 30 * S};
            const bool left = i % 2 == 0;
            statLabels[i] =
                FontLabel(kStatFont, 0.55f * s, Vec2(xs[i], stats.y), Vec2(left ? 0.0f : 1.0f, 0.5f));
        } else {
            // Four rows centred on the stats point, at +120, +40, -40 and -120 times the scale.
            // Captions start at the left edge and values end at the right one, so a longer value
            // grows towards its caption.
            const float y = stats.y + 120 * s - 80 * s * static_cast<float>(i);
            Ptr<engine::BitmapFontLabel> caption =
                FontLabel(kStatFont, 0.6f * s, Vec2(stats.x - 240 * s, y), Vec2(0, 0.5f));
            caption->setString(statCaptions[i]);
            addChild(caption);
            statLabels[i] = FontLabel(kStatFont, 0.6f * s, Vec2(stats.x + 240 * s, y), Vec2(1, 0.5f));
        }
        addChild(statLabels[i]);
    }
}

void GameLayer::AddButtons() {
    const bool portrait = layoutPoints.portrait;
    // A button that could not be created is skipped rather than placed.
    auto place = [this](const Ptr<MyButton>& button, const char* name) {
        if (button) {
            button->setPosition(layoutPoints.at(name));
            addChild(button);
        }
    };
    const engine::Color3B white = engine::Color3B::white();
    shareButton = MyButton::create(this, &GameLayer::menuCallback, "facebook.png", white, "blank.png", "", "",
                                   0, 0, 0, -1, false);
    undoButton = MyButton::create(this, &GameLayer::menuCallback, "button_round_blue2.png", white, "undo.png",
                                  "", "", 0, 0, 0, -1, false);
    resetBoardButton = MyButton::create(this, &GameLayer::menuCallback, "button_round_blue2.png", white,
                                        "reset.png", "", "", 0, 0, 0, -1, false);
    hintButton = MyButton::create(this, &GameLayer::menuCallback,
                                  portrait ? "button_rectangle_blue2.png" : "button_rectangle.png", white, "",
                                  "Hint", kPackFont, 0.7f, layoutPoints.hintSize.width,
                                  layoutPoints.hintSize.height, -1, false);
    place(shareButton, "facebook");
    place(undoButton, "undo");
    place(resetBoardButton, "reset");
    place(hintButton, "hint");
}

// The board waits at scale 0, and so out of sight, for 0.2 seconds and then grows to full size in
// 0.3. The flag belongs to the layer, so running initUI again shows the board at once.
void GameLayer::BoardEntrance() {
    if (introShown)
        return;
    board->setScale(0);
    board->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kEntranceDelay),
         engine::EaseOut::create(engine::ScaleTo::create(kEntranceSeconds, 1.0f), kEntranceEaseRate)}));
    introShown = true;
}

// Reads the model without checking it, so a game must be in place. Safe to repeat as often as the
// state changes, since it sets every value afresh and adds nothing to the screen.
void GameLayer::SetButtons() {
    if (mode == NormalMode && group) {
        prevLevelButton->setEnabled(levelNo > 1);
        // Both limits count: in a pack of 30 levels unlocked up to 12, the arrow works on level 11
        // and is dimmed on 12.
        nextLevelButton->setEnabled(levelNo < levelCount && levelNo < group->GetMaxUnlockedLevel());
        levelLabel->setString("Level " + group->GetLevelId(levelNo, false));
        if (layoutPoints.portrait)
            PlaceTitleRow();
        else
            FitTitleToPlate();
        SetStat(1, TarnoUtil::IntToString(game->moves));
    } else if (mode == TimeTrialMode) {
        SetTimeTrialButtons();
    }
    SetStat(0, TarnoUtil::IntToString(game->NoPathsComplete()) + "/" +
                   TarnoUtil::IntToString(static_cast<int>(game->paths.size())));
    SetStat(3, game->GetPipeComplete());
    undoButton->setEnabled(game->CanUndo());
    resetBoardButton->setEnabled(game->CanReset());
    // The button stays enabled with no hints left and just loses its number, because a tap then
    // explains how to earn one.
    hintButton->SetText(NoHints < 1 ? std::string("Hint") : "Hint (" + TarnoUtil::IntToString(NoHints) + ")");
    shareButton->setEnabled(mode == NormalMode);
}

// Title and pack name as one row centred on the plate; it moves as the number grows.
void GameLayer::PlaceTitleRow() {
    const float s = MyScale;
    // Widths as they appear on screen. At scale 1, a title of 200 and a pack name of 140 with the
    // gap of 60 make 400, so the row starts 200 left of the plate's centre and the pack name 260
    // after that.
    const float w1 = levelLabel->getContentSize().width * levelLabel->getScaleX();
    const float w2 = packLabel ? packLabel->getContentSize().width * packLabel->getScaleX() : 0;
    const float gap = packLabel ? 60 * s : 0;
    const Vec2 level = layoutPoints.at("level");
    const float y = layoutPoints.at("level_no").y;
    const float x0 = level.x - (w1 + gap + w2) / 2;
    // Both labels were created centred; the row is worked out from left edges, so the anchors have
    // to change with the positions.
    levelLabel->setAnchorPoint(Vec2(0, 0.5f));
    levelLabel->setPosition(x0, y);
    if (packLabel) {
        packLabel->setAnchorPoint(Vec2(0, 0.5f));
        packLabel->setPosition(x0 + w1 + gap, y);
    }
}

// The landscape plate is narrow: a level number of three digits would run under the arrows.
void GameLayer::FitTitleToPlate() {
    const float full = 0.9f * MyScale;
    // Back to full size before measuring, or a title shrunk for a long number would stay small for
    // a shorter one.
    levelLabel->setScale(full);
    const float width = levelLabel->getContentSize().width * full;
    const float between = nextLevelButton->boundingBox().getMinX() - prevLevelButton->boundingBox().getMaxX();
    // The tighter of two limits. At scale 1, a plate of 300 allows 255 and arrows 240 apart allow
    // 220, so a title 275 wide shrinks to 220/275 of full size, from 0.9 to 0.72. With no plate
    // picture the plate width is 0, room is not positive and the title keeps its full size.
    const float room = std::min(0.85f * levelPlateWidth, between - 20 * MyScale);
    if (room > 0 && width > room)
        levelLabel->setScale(full * room / width);
}

void GameLayer::SetStat(int index, const std::string& text) {
    // An index out of range or a label not yet created is ignored, so a call before AddStatus does
    // no harm.
    if (index < 0 || index >= static_cast<int>(statLabels.size()) || !statLabels[index])
        return;
    const auto i = static_cast<std::size_t>(index);
    // In portrait the caption and the value share one label; in landscape the caption has a label
    // of its own.
    statLabels[i]->setString(layoutPoints.portrait ? statCaptions[i] + " " + text : text);
}

void GameLayer::ShowBestMoves() {
    if (mode == TimeTrialMode) {
        ShowTimeTrialBest();
        return;
    }
    if (!group)
        return;
    auto record = MyProgress.find(LevelId());
    // -1 stands for a level without a record and is shown as a dash.
    const int best = record == MyProgress.end() ? -1 : LevelRecord::Parse(record->second).moves;
    SetStat(2, best == -1 ? std::string("-") : TarnoUtil::IntToString(best));
    // Perfect means one move per flow: a best of 6 on a board of 6 flows turns gold. White is set
    // otherwise, so the gold of one level does not stay on for the next.
    const bool perfect = best != -1 && best == static_cast<int>(game->paths.size());
    statLabels[2]->setColor(perfect ? kPerfectGold : engine::Color3B::white());
}

float GameLayer::ConnectPitch(int joined, int flows) {
    // A single flow would divide by zero; it joins at the top pitch.
    if (flows < 2)
        return 2.0f;
    // Rises evenly from 0.5 for the first flow joined to 2.0 for the last. With 4 flows the steps
    // are 0.5, 1.0, 1.5 and 2.0. joined counts from 1.
    return 0.5f + 1.5f * static_cast<float>(joined - 1) / static_cast<float>(flows - 1);
}

// Takes the count from the model, so it has to be called after the model has the new flow, as Hint
// does.
void GameLayer::PlayConnectSFX() {
    TarnoUtil::PlayEffect("join",
                          ConnectPitch(game->GetJoinedPathCount(), static_cast<int>(game->paths.size())));
}
