/*
 * Shows a help panel with text and, where a level can be loaded, a board on which a hand
 * demonstrates play. ShowIfNeeded opens it once for each kind, guarded by a stored flag, and Show
 * opens it at any time. Show builds all the nodes, slides the panel in from the right and
 * schedules the first step of the hand. Hide slides it out again, and only then does HideCallback
 * take everything down and tell the close handler. The flags pending, showing and hiding record
 * which of these stages the layer is in.
 */
#include "game/TutorialLayer.h"

#include "catalogue/CatalogueGlobals.h"
#include "catalogue/MyLevelGroup.h"
#include "engine/CallFunc.h"
#include "engine/EaseOut.h"
#include "engine/FadeTo.h"
#include "engine/Log.h"
#include "engine/MoveTo.h"
#include "engine/Sequence.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyScrollView.h"
#include "widgets/MySprite.h"

#include <algorithm>

using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

constexpr const char* kDemonstrationPack = "pack_a";
constexpr float kOpenDelay = 1.0f;
constexpr float kSlideSeconds = 0.3f, kSlideEaseRate = 2.0f;
constexpr std::uint8_t kDimmedBackdrop = 150;
// Counted from Show, not from the end of the slide: with a slide of 0.3 s the hand waits another
// 0.7 s once the panel is at rest.
constexpr float kFirstStepDelay = 1.0f;
constexpr float kMinTextBox = 100.0f;
constexpr float kTextSize = 70.0f;
constexpr float kCloseInsetRight = 36.0f, kCloseRaise = 8.0f, kCloseGap = 10.0f;
constexpr int kHandZ = 10;

// A "|" in the stored text stands for a line break, and a missing entry gives an empty text.
std::string TutorialText(int kind) {
    const auto found = MyStrings.find(kind == TutorialLayer::Editor ? "tutorial_level_editor" : "tutorial_game");
    return found == MyStrings.end() ? std::string() : TarnoUtil::StrReplace(found->second, "|", "\n");
}

} // namespace

Ptr<TutorialLayer> TutorialLayer::create(int kind) {
    return engine::make<TutorialLayer>(kind);
}

TutorialLayer::TutorialLayer(int kind_) : kind(kind_) {}

TutorialLayer::~TutorialLayer() = default;

const char* TutorialLayer::PreferenceKey() const {
    return kind == Game ? "showed_tutorial_game" : "showed_tutorial_level_editor";
}

std::size_t TutorialLayer::FlowsToDraw() const {
    return kind == Editor ? 5 : 2;
}

// The wait before a scheduled opening already counts as open, while a panel sliding out counts as
// closed although its nodes are still there.
bool TutorialLayer::IsOpen() const {
    return pending || (showing && !hiding);
}

void TutorialLayer::ShowIfNeeded() {
    if (TarnoUtil::GetPrefBool(PreferenceKey(), false))
        return;
    pending = true;
    scheduleOnce(kShowStep, [this](float dt) { ShowTutorial(dt); }, kOpenDelay);
    // Stored when the opening is scheduled, not when the player closes the panel, so a tutorial
    // cut short is not offered again by itself.
    TarnoUtil::SetPrefBool(PreferenceKey(), true);
}

void TutorialLayer::ShowTutorial(float) {
    Show();
}

void TutorialLayer::Show() {
    // Help asked for while the tutorial is still on screen, or still leaving it, starts it afresh.
    if (showing)
        TakeDown();
    // Show may be called directly while a scheduled opening is still waiting; left in place, that
    // one would fire later and start the tutorial over.
    unschedule(kShowStep);
    pending = false;
    showing = true;

    const float S = MyScale, W = Width, H = Height;
    const float m = 60 * S, n = 80 * S;

    catchAll = CatchAllLayer::create(0, this, &TutorialLayer::menuCallback);
    addChild(catchAll, 0);
    panel = engine::Node::create();
    panel->setPosition(W, 0);
    addChild(panel, 1);

    // The same margin on every side, so that the dimmed screen shows all round the panel.
    const Rect frame(m, m, W - 2 * m, H - 2 * m);
    AddPanelBackground(frame);
    closeSprite = MySprite::create(this, &TutorialLayer::menuCallback, "close.png", S, S, -1, true);
    // CloseRect measures closeSprite, so the sprite has to be created before this, though it is
    // placed only further down.
    const Rect close = CloseRect(frame);
    // The board is the largest square that fits inside the padding: a window of 1080 by 1920 at
    // scale 1 has a frame of 960 by 1800 and a side of min(800, 1640) = 800.
    const float side = std::min(frame.size.width - 2 * n, frame.size.height - 2 * n);
    // In portrait the board reaches across to under the close button; it starts below it instead.
    const float top = IsPortrait ? std::max(m + n, close.getMaxY() + kCloseGap * S) : m + n;
    const bool demonstrate = LoadDemonstration();
    if (demonstrate) {
        AddBoard(Rect(m + n, top, side, side));
        AddHand();
    }
    // The text keeps its place even when there is no demonstration, and the room for the board
    // then stays empty.
    AddText(TextRect(frame, side, top));
    closeSprite->setPosition(close.getMidX(), Height - close.getMidY());
    panel->addChild(closeSprite, 0);

    handStep = 16 * S;
    // An earlier showing may have ended in the middle of a flow, so the demonstration is set back
    // to its beginning.
    pathIndex = 0;
    squareIndex = 0;
    catchAll->runAction(engine::FadeTo::create(kSlideSeconds, kDimmedBackdrop));
    panel->runAction(engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, Vec2(0, 0)), kSlideEaseRate));
    if (demonstrate)
        scheduleOnce(kStartStep, [this](float dt) { PathStart(dt); }, kFirstStepDelay);
}

// The space picture is landscape; a portrait frame takes it turned a quarter.
void TutorialLayer::AddPanelBackground(const Rect& frame) {
    background = TarnoUtil::GetScaledSprite("background.jpg", MyScale, false);
    if (!background)
        return;
    const Size image = background->getContentSize();
    if (image.width <= 0 || image.height <= 0) {
        background = nullptr;
        return;
    }
    background->setPosition(frame.getMidX(), Height - frame.getMidY());
    if (IsPortrait) {
        background->setRotation(90);
        // After the quarter turn the picture's width runs down the screen, so it is fitted to the
        // frame's height: a picture of 1920 by 1080 in a frame of 960 by 1800 gets factors of
        // about 0.94 and 0.89. The two minus signs together add half a turn.
        background->setScale(-frame.size.height / image.width, -frame.size.width / image.height);
    } else {
        background->setScale(frame.size.width / image.width, frame.size.height / image.height);
    }
    panel->addChild(background, 0);
}

bool TutorialLayer::LoadDemonstration() {
    game = std::make_unique<MyGame>(kind == Editor);
    savedPaths.clear();
    const auto group = GroupLookup.find(kDemonstrationPack);
    std::string level;
    if (group != GroupLookup.end() && group->second) {
        const std::vector<std::string> lines = TarnoUtil::split(group->second->ReadLevels(), "\n");
        if (!lines.empty())
            level = lines.front();
    }
    // A level that does not load, or has too few flows, costs only the demonstration: Show carries
    // on with the text and adds neither board nor hand.
    if (!game->LoadGame(level) || game->paths.size() < FlowsToDraw()) {
        engine::log("tutorial: the first level of %s cannot show %zu flows%s%s", kDemonstrationPack,
                    FlowsToDraw(), game->lastError().empty() ? "" : ": ", game->lastError().c_str());
        game.reset();
        return false;
    }
    // The editor's flows are taken out of the game before the board is set up with it, and after
    // the check above, which counts them in the game.
    if (kind == Editor)
        savedPaths = game->TakePaths();
    return true;
}

void TutorialLayer::AddBoard(const Rect& rect) {
    board = MyBoard::create(nullptr, MyBoard::Callback(), false, false);
    // The board gets a plain pointer to the game, which this layer owns, so the game has to
    // outlive the board's use of it; TakeDown keeps that order.
    board->InitGame(game.get(), rect, true);
    board->setPosition(rect.getMidX(), Height - rect.getMidY());
    panel->addChild(board, 0);
}

void TutorialLayer::AddHand() {
    hand = TarnoUtil::GetScaledSprite("hand.png", MyScaleFull, false);
    // An empty sprite stands in for a missing picture, so hand is set whenever there is a
    // demonstration.
    if (!hand)
        hand = engine::Sprite::create();
    hand->setAnchorPoint(Vec2(0, 1));
    // As the anchor is the upper left corner, this puts the whole picture just beyond the bottom
    // right corner of the window, out of sight until it is moved.
    hand->setPosition(Width, 0);
    panel->addChild(hand, kHandZ);
}

// Below the board in portrait, beside it in landscape, and never smaller than a small box.
Rect TutorialLayer::TextRect(const Rect& frame, float side, float top) const {
    const float S = MyScale, W = Width, H = Height, m = 60 * S, n = 80 * S, least = kMinTextBox * S;
    if (IsPortrait) {
        const float below = top + side + 40 * S;
        return Rect(frame.getMinX() + n, below, std::max(frame.size.width - 2 * n, least),
                    std::max(frame.getMaxY() - n - below, least));
    }
    // With a window of 1920 by 1080 at scale 1 the side is 800, so the text starts at 60 + 80 +
    // 800 + 60 = 1000 and is 1920 - 60 - 80 - 30 - 1000 = 750 wide.
    const float left = m + n + side + 60 * S;
    return Rect(left, top, std::max(W - m - n - 30 * S - left, least), std::max(H - 2 * (m + n), least));
}

void TutorialLayer::AddText(const Rect& box) {
    Ptr<engine::TtfLabel> label =
        engine::TtfLabel::create(TutorialText(kind), "Arial", kTextSize * MyScale, Size(box.size.width, 0),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    label->setAnchorPoint(Vec2(0, 0));
    label->setPosition(0, 0);
    text = label;
    const float labelHeight = label->getContentSize().height;

    textView = MyScrollView::create();
    textView->setAnchorPoint(Vec2(0, 0));
    textView->setPosition(box.getMinX(), Height - box.getMaxY());
    textView->setViewSize(box.size);
    textView->setContentSize(Size(box.size.width, labelHeight));
    textView->setDirection(engine::ScrollDirection::Vertical);
    textView->addChild(label, 0, engine::Node::kInvalidTag);
    // Puts the first line at the top of the box: a label 1200 high in a box of 800 is offset by
    // -400, and a short one of 500 is raised by 300.
    textView->setContentOffset(Vec2(0, box.size.height - labelHeight));
    panel->addChild(textView, 0);
}

// In from the frame's right edge, standing a little above its top edge; y from the top.
Rect TutorialLayer::CloseRect(const Rect& frame) const {
    const float S = MyScale;
    const Size size = closeSprite->boundingBox().size;
    return Rect(frame.getMaxX() - kCloseInsetRight * S - size.width, frame.getMinY() - kCloseRaise * S,
                size.width, size.height);
}

void TutorialLayer::Hide() {
    // A second call during the slide out would stop that slide and start it again from the
    // beginning.
    if (!showing || hiding)
        return;
    hiding = true;
    // The hand stops where it is; the panel takes the half-drawn flow out with it.
    unschedule(kStartStep);
    unschedule(kNextStep);
    unschedule(kMoveStep);
    catchAll->stopAllActions();
    catchAll->runAction(engine::FadeTo::create(kSlideSeconds, 0));
    panel->stopAllActions();
    panel->runAction(engine::Sequence::create(
        {engine::EaseOut::create(engine::MoveTo::create(kSlideSeconds, Vec2(Width, 0)), kSlideEaseRate).get(),
         engine::CallFunc::create([this] { HideCallback(this); }).get()}));
}

void TutorialLayer::HideCallback(engine::Ref*) {
    // The handler may release the last reference to this layer, which must last until the call is
    // over.
    Ptr<TutorialLayer> keepAlive(this);
    // Taken down before the handler runs, so that the handler finds the layer closed and may call
    // Show again.
    TakeDown();
    if (closeHandler) {
        // Called through a copy, so a handler that replaces closeHandler does not destroy the
        // function being run.
        const std::function<void()> handler = closeHandler;
        handler();
    }
}

void TutorialLayer::TakeDown() {
    // This also cancels an opening that is still waiting, which is why pending can be cleared
    // below.
    unscheduleAllSelectors();
    removeAllChildren(true);
    // The board goes before the model it draws.
    if (board)
        board->game = nullptr;
    board = nullptr;
    game.reset();
    savedPaths.clear();
    panel = nullptr;
    background = nullptr;
    catchAll = nullptr;
    hand = nullptr;
    text = nullptr;
    textView = nullptr;
    closeSprite = nullptr;
    pending = false;
    showing = false;
    hiding = false;
}

void TutorialLayer::menuCallback(engine::Ref* sender) {
    // The backdrop reports its taps here too, and they are ignored. The null check matters because
    // closeSprite is itself null while nothing is shown.
    if (sender != nullptr && sender == closeSprite.get())
        Hide();
}
