/*
 * Lays out and runs a message box whose children are made afresh for each showing. Show stores the
 * content and calls Build; SetText changes only the stored text and builds again without the
 * entrance. Build computes heights downwards from the window's top and flips them when it places
 * the elements. A tap reaches menuCallback, which turns it into a number for SetClickedNo; that
 * hides the box, records the answer and calls the handler.
 */
#include "widgets/DialogLayer.h"

#include "engine/FadeIn.h"
#include "engine/FadeTo.h"
#include "engine/MoveBy.h"
#include "engine/NineSliceSprite.h"
#include "engine/Spawn.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"
#include "widgets/CatchAllLayer.h"
#include "widgets/MyButton.h"
#include "widgets/MySprite.h"
#include "widgets/WidgetGlobals.h"

using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

// Both side margins together: a 1300-unit frame leaves 900 units for the text.
constexpr float kTextMargin = 400.0f;
// Neighbouring buttons overlap by these amounts.
constexpr float kRowGap = -30.0f;
constexpr float kColumnGap = -20.0f;
constexpr float kFrameWidth = 1300.0f, kWideFrameWidth = 1450.0f;
constexpr float kRowButtonWidth = 400.0f, kColumnButtonWidth = 900.0f, kButtonHeight = 230.0f;
constexpr float kTitleBlock = 112.0f, kTitleToText = 60.0f, kTextToButtons = 100.0f;
constexpr float kTopShift = 30.0f, kFramePadding = 500.0f;
constexpr float kTextSize = 60.0f, kKeyedTitleTextSize = 80.0f, kTitleSize = 110.0f;
constexpr float kCloseInsetX = 120.0f, kCloseInsetY = 140.0f;
constexpr float kEntranceShift = 150.0f;
constexpr engine::Color3B kTitleColour{169, 197, 248};

bool isKey(const std::string& s) {
    // Only a match at position 0 counts, so text with "msg_" further in is shown as it stands.
    return s.rfind("msg_", 0) == 0;
}

// A missing key reads as the empty text, without adding it to the table.
std::string lookup(const std::string& key) {
    auto it = MyStrings.find(key);
    return it == MyStrings.end() ? std::string() : it->second;
}

std::string mainFont() {
    return MyFonts.empty() ? std::string() : MyFonts.front();
}

// The whole key must match: "msg_no" is red, but "msg_no_thanks" falls through to blue.
std::string buttonImageFor(const std::string& key) {
    if (key == "msg_ok") {
        return "button_rectangle_green_dark.png";
    }
    if (key == "msg_no" || key == "msg_cancel") {
        return "button_rectangle_red.png";
    }
    return "button_rectangle_blue.png";
}

} // namespace

Ptr<DialogLayer> DialogLayer::create(SenderCallback handler) {
    Ptr<DialogLayer> dialog = engine::make<DialogLayer>();
    dialog->isShowing = false;
    dialog->handler = std::move(handler);
    return dialog;
}

void DialogLayer::Show(DialogType type, const std::string& title, const std::string& text,
                       const std::string& buttons, bool closeButton, bool vertical) {
    DialogCurrent = type;
    shown = Content{title, text, buttons, closeButton, vertical};
    Build(true);
}

void DialogLayer::SetText(const std::string& text) {
    // A message that completes after the player has closed the dialog must not bring it back.
    if (!isShowing) {
        return;
    }
    shown.text = text;
    Build(false);
}

void DialogLayer::Build(bool withEntrance) {
    const float S = MyScale, W = Width, H = Height;
    const std::string& title = shown.title;
    const std::string& text = shown.text;
    const bool closeButton = shown.closeButton, vertical = shown.vertical;
    // A dialog still up would otherwise stay beneath the new one, its buttons drawn over the new
    // frame and its backdrop no longer recognised as ours.
    if (isShowing) {
        Hide();
    }
    // This has to follow Hide, which clears the flag.
    isShowing = true;
    entering = withEntrance;

    // menuCallback ignores this sender, yet the handler is needed: without one the sheet claims no
    // touches and they would reach the screen below. It starts fully transparent and is dimmed at
    // the end of Build.
    catchAll = CatchAllLayer::create(0, [this](engine::Ref* sender) { menuCallback(sender); });
    addChild(catchAll, 0);

    std::vector<std::string> keys = TarnoUtil::split(shown.buttons, "|");
    const int n = static_cast<int>(keys.size());
    const bool wide = n >= 3 && !vertical;
    frameWidth = (wide ? kWideFrameWidth : kFrameWidth) * S;
    buttonWidth = (vertical ? kColumnButtonWidth : kRowButtonWidth) * S;
    buttonHeight = kButtonHeight * S;
    const bool hasTitle = !title.empty();
    // The body's text size depends on the title: 80 units under a title given as a key, 60 under a
    // literal or empty one.
    const float textSize = (isKey(title) ? kKeyedTitleTextSize : kTextSize) * S;

    // The bar is replaced after the lookup, so it breaks lines in table texts and literal texts
    // alike.
    std::string body = TarnoUtil::StrReplace(isKey(text) ? lookup(text) : text, "|", "\n");
    std::string heading = isKey(title) ? lookup(title) : title;

    Ptr<engine::TtfLabel> bodyLabel =
        engine::TtfLabel::create(body, "Arial", textSize, Size(frameWidth - kTextMargin * S, 0),
                                 engine::TextHAlignment::Left, engine::TextVAlignment::Top);
    // The wrapped text's height drives the rest of the layout, so the label is made here and
    // placed only later.
    const float th = bodyLabel->getContentSize().height;

    const float T = hasTitle ? kTitleBlock * S : 0;
    const int rows = vertical ? n : 1;
    // Three stacked buttons at scale 1 take 3 * 230 - 2 * 20 = 650 units; a row takes 230.
    const float B = static_cast<float>(rows) * buttonHeight + static_cast<float>(rows - 1) * kColumnGap * S;
    float titleY = 0;
    // These are centres, counted down from the title's centre. At scale 1 with a title, a text 200
    // high and one row, textY is 156 + 60 = 216, buttonsY is 215 + 216 + 100 = 531 and bottom is
    // 646.
    float textY = (T + th) / 2 + (hasTitle ? kTitleToText * S : 0);
    float buttonsY = (th + B) / 2 + textY + kTextToButtons * S;
    const float bottom = B / 2 + buttonsY;
    // Centres the block on the window, then lowers it by 30 units. With H = 1920 and bottom = 646,
    // top is 960 - 323 + 30 = 667.
    const float top = H / 2 - bottom / 2 + kTopShift * S;
    titleY += top;
    textY += top;
    buttonsY += top;
    frameHeight = bottom + kFramePadding * S;

    Ptr<engine::NineSliceSprite> frameSprite =
        TarnoUtil::GetScaled9Sprite("dialog_frame.png", S, false, false);
    if (frameSprite) {
        float a = TarnoUtil::GetScaleAdj(S);
        frameSprite->setPosition(W / 2, H / 2);
        frameSprite->setPreferredSize(Size(a * frameWidth / S, a * frameHeight / S));
        addChild(frameSprite, 0);
        enter(frameSprite);
    }
    frame = frameSprite;

    closeSprite = nullptr;
    if (closeButton) {
        closeSprite = MySprite::create([this](engine::Ref* sender) { menuCallback(sender); }, "close.png", S,
                                       S, -1, true);
        // Set in from the frame's top right corner. At scale 1, with H = 1920 and a frame 1146
        // high, the frame's top is at 1533 and the button at 1393.
        closeSprite->setPosition(W / 2 + frameWidth / 2 - kCloseInsetX * S,
                                 H - ((H - frameHeight) / 2 + kCloseInsetY * S));
        addChild(closeSprite, 1);
        enter(closeSprite);
    }

    titleLabel = nullptr;
    if (hasTitle) {
        Ptr<engine::TtfLabel> label =
            engine::TtfLabel::create(heading, mainFont(), kTitleSize * S,
                                     Size(frameWidth - kTextMargin * S, 0), engine::TextHAlignment::Left);
        label->setColor(kTitleColour);
        label->setPosition(W / 2, H - titleY);
        addChild(label, 0);
        enter(label);
        titleLabel = label;
    }

    bodyLabel->setPosition(W / 2, H - textY);
    addChild(bodyLabel, 0);
    enter(bodyLabel);
    textLabel = bodyLabel;

    placeButtons(keys, buttonsY, B, vertical, wide);
    // A rebuild for SetText sets the dimming at once, since fading in again would make the
    // backdrop flicker.
    if (entering) {
        catchAll->runAction(engine::FadeTo::create(kEntranceSeconds, kDimmedBackdrop));
    } else {
        catchAll->setOpacity(kDimmedBackdrop);
    }
}

void DialogLayer::placeButtons(const std::vector<std::string>& keys, float buttonsY, float buttonsBlock,
                               bool vertical, bool wide) {
    const float S = MyScale;
    const float n = static_cast<float>(keys.size());
    buttonList.clear();
    if (vertical) {
        // Three buttons with a block of 650 get centres at buttonsY - 210, buttonsY and buttonsY +
        // 210.
        float y = buttonsY - buttonsBlock / 2 + buttonHeight / 2;
        for (std::size_t i = 0; i < keys.size(); ++i) {
            buttonList.push_back(GetButton(keys[i], Width / 2, y, static_cast<int>(i), wide));
            y += buttonHeight + kColumnGap * S;
        }
        return;
    }
    // Two 400-unit buttons overlapping by 30 span 770, so at scale 1 their centres lie 185 either
    // side of the window's middle.
    float total = buttonWidth * n + (n - 1) * kRowGap * S;
    float x = Width / 2 - total / 2 + buttonWidth / 2;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        buttonList.push_back(GetButton(keys[i], x, buttonsY, static_cast<int>(i), wide));
        x += buttonWidth + kRowGap * S;
    }
}

Ptr<MyButton> DialogLayer::GetButton(const std::string& key, float x, float y, int index, bool wide) {
    // The caption comes from the text table alone; a key missing there gives an empty caption,
    // unlike a literal title or text.
    Ptr<MyButton> button =
        MyButton::create(this, &DialogLayer::menuCallback, buttonImageFor(key), engine::Color3B::white(), "",
                         lookup(key), mainFont(), wide ? 60.0f : 70.0f, buttonWidth, buttonHeight, -1, false);
    if (!button) {
        return nullptr;
    }
    button->setPosition(x, Height - y);
    // The index is stored as the tag, which menuCallback reads back as the answer.
    addChild(button, 1, index);
    enter(button);
    return button;
}

// Every element slides in from the left while it fades in.
void DialogLayer::enter(engine::Node* element) {
    if (!entering) {
        return;
    }
    const float shift = kEntranceShift * MyScale;
    // The element must already stand at its final place: the shift taken off here is what MoveBy
    // adds back.
    element->setPosition(element->getPosition() - Vec2(shift, 0));
    element->setOpacity(0);
    element->runAction(engine::Spawn::create({engine::FadeIn::create(kEntranceSeconds),
                                              engine::MoveBy::create(kEntranceSeconds, Vec2(shift, 0))}));
}

void DialogLayer::menuCallback(engine::Ref* sender) {
    if (!sender || sender == catchAll.get()) {
        return;
    }
    // closeSprite is null when there is no close button, but a null sender has already been turned
    // away, so the two cannot match by accident.
    if (sender == closeSprite.get()) {
        SetClickedNo(-1);
        return;
    }
    if (auto* node = dynamic_cast<engine::Node*>(sender)) {
        SetClickedNo(node->getTag());
    }
}

void DialogLayer::SetClickedNo(int n) {
    Ptr<DialogLayer> keepAlive(this);
    // Hiding comes before the handler so that the handler can Show the next dialog on this same
    // object; hiding afterwards would take that one down.
    Hide();
    clickedNo = n;
    if (handler) {
        handler(this);
    }
}

void DialogLayer::Hide() {
    // The members hold references too, so they are cleared along with the children. DialogCurrent
    // and clickedNo stay for the handler to read.
    removeAllChildren(true);
    catchAll = nullptr;
    closeSprite = nullptr;
    frame = nullptr;
    titleLabel = nullptr;
    textLabel = nullptr;
    buttonList.clear();
    isShowing = false;
}

void DialogLayer::CheckRateApp(DialogLayer* dialog) {
    if (dialog && TarnoUtil::NeedDisplayMessage("RateApp")) {
        // The answers are 0 for "msg_ok", 1 for "msg_no_thanks" and 2 for "msg_never"; reordering
        // the keys changes what the handler receives.
        dialog->Show(DialogRateApp, "msg_rate", "msg_rate_text", "msg_ok|msg_no_thanks|msg_never", false,
                     false);
    }
}
