/*
 * Builds and animates the panel over a won level. Show clears the previous children, computes the
 * anchor points, then adds the pieces, which read their places from those anchors. Most pieces
 * start hidden or at scale zero and are revealed by timed actions: the landing title brings in the
 * figures and buttons, while delays on the panel itself bring the picture and the banner. Taps
 * arrive in menuCallback, which turns the sender into clickedNo and calls the owner's handler.
 */
#include "game/EndLevelLayer.h"

#include "catalogue/MyLevel.h"
#include "engine/CallFuncN.h"
#include "engine/DelayTime.h"
#include "engine/EaseBackOut.h"
#include "engine/EaseIn.h"
#include "engine/EaseOut.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/MoveTo.h"
#include "engine/RotateTo.h"
#include "engine/ScaleTo.h"
#include "engine/Sequence.h"
#include "engine/Spawn.h"
#include "engine/Sprite.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"

#include <cmath>

using engine::Ptr;
using engine::Vec2;

namespace {

constexpr const char* kCaptionFont = "fonts/amaranth_regular_shadow.fnt";
constexpr const char* kBadgeFont = "fonts/amaranth_bold_shadow.fnt";
constexpr engine::Color3B kCaptionColour{107, 107, 107};
constexpr engine::Color3B kTitleColour{235, 235, 235};
constexpr engine::Color3B kThisGameColour{255, 255, 200};
constexpr engine::Color3B kOtherRowColour{200, 200, 200};
constexpr std::uint8_t kStatsBoxOpacity = 200;
constexpr float kEaseRate = 1.5f;
// Both are multiplied by Density to get window pixels.
constexpr float kBannerWidth = 320, kBannerHeight = 50;
// The caption's place on the share button, in the button's own pixels: from its start to the right
// end of the button's pill.
constexpr float kCaptionScale = 0.32f, kCaptionRoom = 380;

} // namespace

// Nothing is built until Show, so the child pointers are null before it; ShareGrow and
// SetShareCaption check for that.
Ptr<EndLevelLayer> EndLevelLayer::create(SenderCallback handler) {
    Ptr<EndLevelLayer> layer = engine::make<EndLevelLayer>();
    layer->handler = std::move(handler);
    return layer;
}

std::string EndLevelLayer::ShareInvitation() {
    const int wait = MyLevel::SecondsUntilFacebookHint();
    // Only a wait of exactly 0 seconds offers the hint; otherwise the remaining time is spelled
    // out.
    if (wait == 0)
        return "Share & get 1 free hint!";
    return "Share (next hint in " + TarnoUtil::GetTimeHoursMins(static_cast<float>(wait)) + ")";
}

void EndLevelLayer::Show(Ptr<engine::RenderTexture> picture, bool perfect, const std::string& stats,
                         bool newRecord, bool bestTime, bool hasNext) {
    // Each showing builds the panel anew.
    stopAllActions();
    removeAllChildren(true);
    // The badge is built only for a record, so without this line the one from an earlier win would
    // stay referenced.
    recordBadge = nullptr;
    // The delay runs on the panel itself, so Hide's stopAllActions cancels it and a panel closed
    // within 0.4 seconds asks for no banner.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kAdDelay),
         engine::CallFuncN::create([this](engine::Node* node) { animCallbackAd(node); })}));
    isShowing = true;
    catchAll = CatchAllLayer::create(0, [this](engine::Ref* sender) { menuCallback(sender); });
    addChild(catchAll, 0);
    // This has to come before the Add methods: looking up a missing name in the map would silently
    // yield a default point.
    PlaceAnchors();
    screenshot = std::move(picture);
    AddPicture();
    AddTitle(perfect);
    AddStats(stats, newRecord, bestTime);
    AddButtons(hasNext);
    if (newRecord || bestTime)
        AddRecordBadge(newRecord);
    catchAll->runAction(engine::FadeTo::create(0.2f, kBackdropOpacity));
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kScreenshotDelay),
         engine::CallFuncN::create([this](engine::Node* node) { animCallbackScreenshot(node); })}));
}

void EndLevelLayer::PlaceAnchors() {
    const float S = MyScale, W = Width, H = Height;
    anchors.clear();
    if (IsPortrait) {
        // g is a sixth of what half the height leaves beyond 1000 * S, and it spreads the blocks
        // away from the middle. With S 1 and H 2600 it is 50, which puts the picture at 1940, the
        // title at 1340, the figures at 970 and the buttons at 550. On a short window g turns
        // negative and draws the blocks together.
        const float g = (H / 2 - 1000 * S) / 6;
        anchors["share_end"] = Vec2(W / 2, H / 2 + 590 * S + g);
        anchors["finished_end"] = Vec2(W / 2, H / 2 + 90 * S - g);
        anchors["stats"] = Vec2(W / 2, H / 2 - 280 * S - g);
        anchors["buttons"] = Vec2(W / 2, H / 2 - 700 * S - g);
        return;
    }
    // The same idea sideways, in two columns: with S 1 and W 2000, gx is 25, the picture is
    // centred at x 475 and the other blocks at 1455.
    const float gx = (W / 2 - 850 * S) / 6;
    const float left = W / 2 - 500 * S - gx, right = W / 2 + 430 * S + gx;
    // The banner would not fit below the right-hand column.
    const float lift = Density * kBannerHeight > H / 2 - 550 * S ? 140 * S : 0;
    // With S 1, H 1200 and Density 2, the banner's 100 pixels exceed the 50 below the column, so
    // the right-hand blocks move up by 140 while the picture stays at half height.
    anchors["share_end"] = Vec2(left, H / 2);
    anchors["finished_end"] = Vec2(right, H / 2 + 400 * S + lift);
    anchors["stats"] = Vec2(right, H / 2 - 40 * S + lift);
    anchors["buttons"] = Vec2(right, H / 2 - 460 * S + lift);
}

void EndLevelLayer::AddPicture() {
    const float S = MyScale;
    // S is a float and is multiplied first, so nothing is lost to integer division. With S 1 the
    // scale is about 1.46, and a 600 pixel picture covers about 879 pixels.
    screenshotScale = S * 750 / 512;
    // The picture can be null; the share button is added all the same.
    if (screenshot) {
        screenshot->setVisible(false);
        addChild(screenshot, 0);
    }
    shareSprite = MySprite::create([this](engine::Ref* sender) { menuCallback(sender); }, "share_game2.png",
                                   1.0f, 1.0f, -1, false);
    // Pressing enlarges picture and button together; the tap callback brings them back to size.
    shareSprite->setTouchDownHandler([this](engine::Ref* sender) { shareDownCallback(sender); });
    shareSprite->setVisible(false);
    addChild(shareSprite, 0);
    shareLabel = engine::BitmapFontLabel::create("", kCaptionFont);
    shareLabel->setColor(kCaptionColour);
    shareLabel->setAnchorPoint(Vec2(0, 0.5f));
    shareLabel->setPosition(160, 93);
    shareSprite->addChild(shareLabel);
    SetShareCaption(ShareInvitation());
}

void EndLevelLayer::AddTitle(bool perfect) {
    const float S = MyScale;
    // front() on an empty list is undefined, hence the test.
    const std::string font = MyFonts.empty() ? std::string() : MyFonts.front();
    titleLabel = engine::TtfLabel::create(perfect ? "Perfect!" : "Finished!", font, 216 * S);
    titleLabel->setColor(kTitleColour);
    titleLabel->setPosition(Width / 2, Height / 2);
    titleLabel->setScale(5);
    titleLabel->setRotation(-25);
    addChild(titleLabel, 1);
    // Scaling, turning and moving run side by side for the same time. The callback follows the
    // scaling in its sequence, so it comes as the title reaches its place.
    titleLabel->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kTitleSeconds, 1),
         engine::CallFuncN::create([this](engine::Node* node) { animCallbackTitle(node); })}));
    titleLabel->runAction(engine::RotateTo::create(kTitleSeconds, 0));
    titleLabel->runAction(engine::MoveTo::create(kTitleSeconds, anchors["finished_end"]));
}

void EndLevelLayer::AddStats(const std::string& stats, bool newRecord, bool bestTime) {
    const float S = MyScale;
    statsLayer = engine::Layer::create();
    // Hidden until the title lands; the labels' own actions are nevertheless started now, with
    // delays counted from here.
    statsLayer->setVisible(false);
    addChild(statsLayer);
    if (Ptr<engine::Sprite> box = TarnoUtil::GetScaledSprite("stats_box.png", S, false)) {
        box->setPosition(anchors["stats"]);
        box->setOpacity(kStatsBoxOpacity);
        statsLayer->addChild(box, 0);
    }
    const std::vector<std::string> rows = TarnoUtil::split(stats, "|");
    // A third row exists only when there is an old best to compare with.
    const bool threeRows = rows.size() > 2;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const std::vector<std::string> cells = TarnoUtil::split(rows[r], ",");
        for (std::size_t c = 0; c < cells.size(); ++c) {
            // Column 1 holds the moves and column 2 the time, so each record flag slows its own
            // figure.
            const bool slowPop = (c == 1 && newRecord) || (c == 2 && bestTime);
            AddStatLabel(cells[c], static_cast<int>(r), static_cast<int>(c), threeRows, slowPop);
        }
    }
}

void EndLevelLayer::AddStatLabel(const std::string& text, int row, int column, bool threeRows,
                                 bool popSlowly) {
    const float S = MyScale;
    const Vec2 stats = anchors["stats"];
    // Rows go down in steps of 120 * S, with the header raised a further 65 * S. With S 1 and the
    // anchor at y 500, the rows stand at 695, 510 and 390.
    float y = stats.y + 130 * S - static_cast<float>(row) * 120 * S;
    if (row == 0)
        y += 65 * S;
    // With S 1 and the anchor at x 1000, columns 1 and 2 stand at 1000 and 1300, or at 865 and
    // 1165 when there are only two rows.
    float x = stats.x - 300 * S + static_cast<float>(column) * 300 * S;
    if (!threeRows)
        x -= 135 * S;
    Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create(text, kCaptionFont);
    // Anchoring the first column at its left edge lines its texts up whatever their length.
    if (column == 0) {
        x -= 100 * S;
        label->setAnchorPoint(Vec2(0, 0.5f));
    }
    label->setPosition(x, y);
    const float rest = row == 0 && threeRows ? 0.6f * S : 0.8f * S;
    label->setScale(rest);
    label->setColor(row == 1 ? kThisGameColour : kOtherRowColour);
    statsLayer->addChild(label, 0);
    if (row != 1 || column < 1)
        return;
    // This game's moves and time pop up; slowly for the figure that beat the best.
    const float d = popSlowly ? 0.5f : 0.2f;
    // Each figure grows past its final size and settles at 0.8 * S, which must match the resting
    // scale set above for this row. The moves start after 0.55 seconds and the time after 0.59,
    // both later than the title's 0.4 seconds, when the layer becomes visible.
    label->setScale(0);
    label->runAction(engine::Sequence::create(
        {engine::DelayTime::create(0.55f + static_cast<float>(column - 1) * 0.04f),
         engine::EaseOut::create(engine::ScaleTo::create(d, column == 1 ? 2 * S : 1.5f * S), kEaseRate),
         engine::EaseIn::create(engine::ScaleTo::create(d, 0.8f * S), kEaseRate)}));
}

void EndLevelLayer::AddButtons(bool hasNext) {
    const float S = MyScale;
    closeSprite =
        MySprite::create([this](engine::Ref* sender) { menuCallback(sender); }, "close.png", S, S, -1, true);
    closeSprite->setPosition(Width - 120 * S, Height - 120 * S);
    closeSprite->setVisible(false);
    addChild(closeSprite, 1);

    const Vec2 at = anchors["buttons"];
    // The tag is the choice itself: menuCallback passes it on as clickedNo.
    auto round = [this](const char* background, const char* icon, Vec2 place, int tag) {
        Ptr<MyButton> button = MyButton::create(this, &EndLevelLayer::menuCallback, background,
                                                engine::Color3B::white(), icon, "", "", 0, 0, 0, -1, false);
        button->setZoomFactor(1.2f);
        button->setPosition(place);
        button->setTag(tag);
        button->setVisible(false);
        addChild(button, 0);
        return button;
    };
    levelSelectButton =
        round("button_round_blue.png", "level_select.png", Vec2(at.x - 300 * S, at.y), ClickedLevelSelect);
    resetButton = round("button_round_blue.png", "reset.png", at, ClickedReplay);
    nextButton = round("button_round_green.png", "next_level.png", Vec2(at.x + 300 * S, at.y), ClickedNext);
    // On the last level the button still appears, but disabled.
    nextButton->setEnabled(hasNext);
}

void EndLevelLayer::AddRecordBadge(bool newRecord) {
    const float S = MyScale;
    recordBadge = TarnoUtil::GetScaledSprite("button_round_big_green.png", S, false);
    if (!recordBadge)
        return;
    const float inset = IsPortrait ? 180 * S : 200 * S;
    const Vec2 rest(inset, Height - inset);
    const Vec2 travel(400 * S, -300 * S);
    // Starting at rest minus travel makes the later MoveBy end exactly at rest. In landscape with
    // S 1 and Height 1000, the badge goes from (-200, 1100) to (200, 800).
    recordBadge->setPosition(rest - travel);
    recordBadge->setScale(0);
    addChild(recordBadge, 0);

    // At small scales the badge rests at 2 * S and its text is halved to match, so the text ends
    // at 0.7 * S either way: with S 0.4, 0.8 * 0.35 equals 0.4 * 0.7.
    const bool small = S <= 0.5f;
    Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create(
        newRecord ? "NEW\nRECORD!" : "BEST\nTIME!", kBadgeFont, 0, engine::TextHAlignment::Center);
    const engine::Size badge = recordBadge->getContentSize();
    label->setPosition(badge.width / 2, badge.height / 2 - 3);
    label->setScale(small ? 0.35f : 0.7f);
    label->setRotation(-15);
    recordBadge->addChild(label);

    // The badge stays at scale zero through the delay, jumps to 5 * S almost at once, then shrinks
    // while flying to its place.
    recordBadge->runAction(engine::Sequence::create(
        {engine::DelayTime::create(kBadgeDelay), engine::ScaleTo::create(0.00001f, 5 * S),
         engine::Spawn::create(
             {engine::EaseIn::create(engine::ScaleTo::create(0.35f, small ? 2 * S : S), kEaseRate),
              engine::EaseOut::create(engine::MoveBy::create(0.35f, travel), kEaseRate)})}));
}

void EndLevelLayer::animCallbackTitle(engine::Node*) {
    const float S = MyScale;
    statsLayer->setVisible(true);
    // The order sets the stagger: the next button pops first and the close button last, 0.15
    // seconds later.
    engine::Node* elements[] = {nextButton.get(), levelSelectButton.get(), resetButton.get(),
                                closeSprite.get()};
    for (int i = 0; i < 4; ++i) {
        engine::Node* element = elements[i];
        // The close button returns to the scale it was created with, so that must be read before
        // the scale is set to zero.
        const float target = element == closeSprite.get() ? element->getScaleX() : S * 1.2f;
        element->setScale(0);
        element->setVisible(true);
        element->runAction(
            engine::Sequence::create({engine::DelayTime::create(static_cast<float>(i) * 0.05f),
                                      engine::EaseBackOut::create(engine::ScaleTo::create(0.25f, target))}));
    }
}

void EndLevelLayer::animCallbackScreenshot(engine::Node*) {
    const float S = MyScale;
    const Vec2 rest = anchors["share_end"];
    const Vec2 start(rest.x - 500 * S, rest.y + 200 * S);
    // Picture and button get identical positions, scales and turns, so they move as one piece.
    for (engine::Node* element :
         {static_cast<engine::Node*>(screenshot.get()), static_cast<engine::Node*>(shareSprite.get())}) {
        if (!element)
            continue;
        element->setPosition(start);
        element->setScale(screenshotScale * 1.5f);
        element->setRotation(6);
        element->setVisible(true);
        element->runAction(engine::MoveTo::create(0.2f, rest));
        element->runAction(engine::ScaleTo::create(0.2f, screenshotScale));
        element->runAction(engine::RotateTo::create(0.2f, -3));
    }
}

void EndLevelLayer::animCallbackAd(engine::Node*) {
    // With Density 2.625 and a window of 1080 x 1920, the banner is 840 wide and goes to x 120, y
    // 1789, leaving its height of 131 up to Height.
    const int banner = static_cast<int>(std::trunc(Density * kBannerWidth));
    const int x = static_cast<int>(std::trunc((Width - static_cast<float>(banner)) / 2));
    const int y = static_cast<int>(std::trunc(Height - std::trunc(Density * kBannerHeight)));
    TarnoUtil::ShowAd(x, y, 1);
}

void EndLevelLayer::Hide() {
    TarnoUtil::HideAd();
    // Stops the pending delays for the banner and the picture. The members still hold the removed
    // children until the next Show replaces them.
    stopAllActions();
    removeAllChildren(true);
    isShowing = false;
}

void EndLevelLayer::SetClickedNo(bool hide, int n) {
    // The handler may drop the owner's last reference to this panel, so one is held until the call
    // returns.
    Ptr<EndLevelLayer> keepAlive(this);
    if (hide)
        Hide();
    // Set before the handler runs, since the owner reads it there; with hide, the owner also finds
    // isShowing already false.
    clickedNo = n;
    if (handler)
        handler(this);
}

void EndLevelLayer::ShareGrow(bool grow) {
    // Both targets derive from screenshotScale, so repeated calls do not add up.
    const float target = grow ? screenshotScale * 1.05f : screenshotScale;
    for (engine::Node* element :
         {static_cast<engine::Node*>(screenshot.get()), static_cast<engine::Node*>(shareSprite.get())}) {
        if (element)
            element->runAction(engine::ScaleTo::create(0.2f, target));
    }
}

// A long caption ("Sent!! Bonus hint awarded!") is made smaller rather than run off the button.
void EndLevelLayer::SetShareCaption(const std::string& caption) {
    if (!shareLabel)
        return;
    shareLabel->setString(caption);
    // A width of 1000 gives 320 and keeps the scale 0.32; a width of 1500 would give 480, so the
    // scale drops to 380 / 1500, about 0.25. A width of zero never reaches the division.
    const float width = shareLabel->getContentSize().width;
    shareLabel->setScale(width * kCaptionScale > kCaptionRoom ? kCaptionRoom / width : kCaptionScale);
}

void EndLevelLayer::shareDownCallback(engine::Ref*) {
    ShareGrow(true);
}

void EndLevelLayer::menuCallback(engine::Ref* sender) {
    // Taps on the backdrop end here, so they do not close the panel.
    if (sender == nullptr || sender == catchAll.get())
        return;
    if (sender == shareSprite.get()) {
        ShareGrow(false);
        if (!shareSprite->isVisible())
            return;
        // Disabled so that a second tap cannot start another post while this one is being sent.
        shareSprite->setEnabled(false);
        // The caption is set before the handler is called, so that a result the handler writes
        // there is not overwritten.
        SetShareCaption("Sending to Facebook...");
        SetClickedNo(false, ClickedShare);
        return;
    }
    if (sender == closeSprite.get()) {
        SetClickedNo(true, ClickedClose);
        return;
    }
    // The remaining buttons carry their choice as the tag.
    if (auto* node = dynamic_cast<engine::Node*>(sender))
        SetClickedNo(true, node->getTag());
}
