/*
 * Builds a button from image names, an icon and a text, then answers touches on it. The long
 * create makes the icon and label nodes, hands them to the shorter one, which runs the init, and
 * afterwards sets scale, size and handler. Changes of size, enabling, selection or highlight go
 * through needsLayout, which picks the background, places icon and label and takes the content
 * size from the background. A press runs from touchBegan through touchMoved to touchEnded or
 * touchCancelled, with pushed and totalMove carrying its state.
 */
#include "widgets/MyButton.h"

#include "engine/BitmapFontLabel.h"
#include "engine/ScaleTo.h"
#include "engine/Touch.h"
#include "engine/TtfLabel.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <cmath>
#include <cstdlib>

using engine::ControlEvent;
using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

// Multiplied by the button's scale before use: at a scale of 0.5 a press may add up to 25 units of
// travel and still count as a tap.
constexpr float kTapTravel = 50.0f;
constexpr float kPressedZoom = 1.1f;
constexpr float kZoomSeconds = 0.05f;
constexpr std::uint8_t kDimmedOpacity = 70;
// Icon and label side by side: the icon sits near the left edge and the text starts after it.
constexpr float kIconBesideLabelX = 130.0f;
constexpr float kLabelBesideIconX = 215.0f;
constexpr float kArrowInsetFromRight = 120.0f;

// Each axis is cut to whole units before the two are added, so a step of (3.7, -2.9) counts as 3 +
// 2 = 5 and a step under one unit on both axes counts as nothing.
float truncatedTravel(const engine::Touch* touch) {
    Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    return std::fabs(std::trunc(delta.x)) + std::fabs(std::trunc(delta.y));
}

bool isWhite(engine::Color3B c) {
    return c == engine::Color3B::white();
}

// fontSize has two meanings: for a bitmap font, known by ".fnt" in its name, it is a scale factor,
// so 0.5 halves the glyphs; for other fonts it is the size given to the TTF label.
Ptr<engine::Node> makeLabel(const std::string& text, const std::string& font, float fontSize) {
    if (font.find(".fnt") != std::string::npos) {
        Ptr<engine::BitmapFontLabel> label = engine::BitmapFontLabel::create(text, font);
        label->setScale(fontSize);
        return label;
    }
    return engine::TtfLabel::create(text, font, fontSize);
}

} // namespace

Ptr<MyButton> MyButton::create(engine::Ref* target, engine::Control::Action action, const std::string& images,
                               engine::Color3B colour, const std::string& iconImage, const std::string& text,
                               const std::string& font, float fontSize, float width, float height,
                               int touchPriority, bool fullScale) {
    float scale = fullScale ? MyScaleFull : MyScale;
    Ptr<engine::Sprite> icon;
    bool arrowLayout = false;
    if (!iconImage.empty()) {
        icon = TarnoUtil::GetScaledSprite(iconImage, scale, true);
        arrowLayout = iconImage == "arrow_down.png";
    }
    Ptr<engine::Node> label;
    if (!text.empty()) {
        label = makeLabel(text, font, fontSize);
    }
    Ptr<MyButton> button = create(images, colour, icon, label, touchPriority, arrowLayout, fullScale);
    if (!button) {
        return nullptr;
    }
    button->setScale(scale);
    if (width > 0) {
        float a = TarnoUtil::GetScaleAdj(scale);
        // The node itself is scaled, so the size is divided by that scale to cancel it: with a =
        // 1, scale 0.5 and width 200 the local width is 400, which shows as 200.
        button->setPreferredSize(Size(a * width / scale, a * height / scale));
    } else if (engine::NineSliceSprite* normal =
                   button->getBackgroundSpriteForState(engine::kControlStateNormal)) {
        button->setPreferredSize(normal->getOriginalSize());
    }
    // needsLayout places icon and label by the content size it finds on entry and stores the new
    // size at its end, so this second run is what places them by the size just set.
    button->needsLayout();
    button->addTargetWithActionForControlEvents(target, std::move(action),
                                                engine::kControlEventTouchUpInside);
    return button;
}

Ptr<MyButton> MyButton::create(const std::string& images, engine::Color3B colour, engine::Sprite* icon,
                               engine::Node* label, int touchPriority, bool arrowLayout, bool fullScale) {
    Ptr<MyButton> button = engine::make<MyButton>();
    if (!button->initWithLabelAndBackgroundSprite(images, colour, icon, label, touchPriority, arrowLayout,
                                                  fullScale)) {
        return nullptr;
    }
    return button;
}

bool MyButton::initWithLabelAndBackgroundSprite(const std::string& images, engine::Color3B colour_,
                                                engine::Sprite* icon, engine::Node* label, int touchPriority_,
                                                bool arrowLayout_, bool fullScale_) {
    touchPriority = touchPriority_;
    arrowLayout = arrowLayout_;
    fullScale = fullScale_;
    zoomFactor = 1.0f;
    layoutReady = true;

    backgroundTable.clear();
    setTouchPriority(touchPriority);
    setSwallowsTouches(true);
    setTouchEnabled(true);
    pushed = false;
    zoomOnTouchDown = true;
    // Must be known before the backgrounds are registered, because each is tinted once, as it is
    // added.
    colour = colour_;

    setPreferredSize(Size(0, 0));
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setIgnoreAnchorPointForPosition(false);

    // The number of names decides their states; one, two and four are understood. Any other number
    // leaves states empty, so the button has no background and takes no touch.
    std::vector<std::string> names = TarnoUtil::split(images, "|");
    std::vector<unsigned> states;
    if (names.size() == 1) {
        states = {engine::kControlStateNormal};
    } else if (names.size() == 2) {
        states = {engine::kControlStateNormal, engine::kControlStateSelected};
    } else if (names.size() == 4) {
        states = {engine::kControlStateNormal, engine::kControlStateHighlighted,
                  engine::kControlStateNormal | engine::kControlStateSelected,
                  engine::kControlStateHighlighted | engine::kControlStateSelected};
    }
    for (std::size_t i = 0; i < states.size(); ++i) {
        Ptr<engine::NineSliceSprite> sprite = TarnoUtil::GetScaled9Sprite(names[i], theScale(), true, false);
        if (sprite) {
            setBackgroundSpriteForState(sprite, states[i]);
        }
    }
    setBackgroundSprite(getBackgroundSpriteForState(engine::kControlStateNormal));

    if (icon) {
        setMySprite(icon);
        icon->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(icon);
    }
    if (label) {
        setMyLabel(label);
        label->setAnchorPoint(Vec2(0.5f, 0.5f));
        addChild(label);
    }
    // Anchored at its left edge, the text starts at the same x whatever its length; centred there,
    // a long one would run under the icon.
    if (icon && label && !arrowLayout) {
        label->setAnchorPoint(Vec2(0, 0.5f));
    }
    return true;
}

float MyButton::theScale() const {
    return fullScale ? MyScaleFull : MyScale;
}

void MyButton::setBackgroundSprite(engine::NineSliceSprite* sprite) {
    if (backgroundSprite.get() != sprite) {
        backgroundSprite = sprite;
    }
}

void MyButton::setMySprite(engine::Sprite* sprite) {
    if (mySprite.get() != sprite) {
        mySprite = sprite;
    }
}

void MyButton::setMyLabel(engine::Node* label) {
    if (myLabel.get() != label) {
        myLabel = label;
    }
}

void MyButton::setBackgroundSpriteDispatchTable(const BackgroundTable& table) {
    if (&table != &backgroundTable) {
        backgroundTable = table;
    }
}

engine::NineSliceSprite* MyButton::getBackgroundSpriteForState(unsigned state) const {
    auto it = backgroundTable.find(state);
    if (it == backgroundTable.end()) {
        it = backgroundTable.find(engine::kControlStateNormal);
    }
    return it == backgroundTable.end() ? nullptr : it->second.get();
}

void MyButton::setBackgroundSpriteForState(engine::NineSliceSprite* sprite, unsigned state) {
    // The sprite may be the one already registered for this state; without this reference,
    // removing the old entry could destroy it before it is added again.
    Ptr<engine::NineSliceSprite> keep(sprite);
    auto old = backgroundTable.find(state);
    if (old != backgroundTable.end()) {
        removeChild(old->second, true);
        backgroundTable.erase(old);
    }
    if (!sprite) {
        return;
    }
    backgroundTable[state] = sprite;
    sprite->setVisible(false);
    sprite->setAnchorPoint(Vec2(0.5f, 0.5f));
    addChild(sprite);
    if (!(preferredSize == Size(0, 0))) {
        // The detour through a different size makes the sprite lay its slices out again.
        sprite->setPreferredSize(Size(preferredSize.width + 1, preferredSize.height + 1));
        sprite->setPreferredSize(preferredSize);
    }
    if (!isWhite(colour)) {
        sprite->setColor(colour);
    }
    if (state == getState()) {
        needsLayout();
    }
}

void MyButton::setPreferredSize(Size size) {
    preferredSize = size;
    // A zero size is remembered but not passed on, so the sprites keep the size they have. A real
    // one also reaches sprites registered later, through setBackgroundSpriteForState.
    if (!(size == Size(0, 0))) {
        for (auto& entry : backgroundTable) {
            entry.second->setPreferredSize(size);
        }
    }
    needsLayout();
}

void MyButton::setEnabled(bool enabled) {
    Control::setEnabled(enabled);
    needsLayout();
}

void MyButton::setSelected(bool selected) {
    Control::setSelected(selected);
    needsLayout();
}

void MyButton::setHighlighted(bool highlighted) {
    Control::setHighlighted(highlighted);
    // Ends a zoom still running from the previous change, so that two don't pull at the scale at
    // once; the tag spares other actions.
    stopActionByTag(kZoomActionTag);
    needsLayout();
    if (zoomOnTouchDown) {
        // Computed from the fixed scale, not the current one, so repeated presses don't add up: at
        // scale 0.5 and zoomFactor 1 a press goes to 0.55 and the release back to 0.5. A scale set
        // from elsewhere is overwritten here.
        float target = isHighlighted() && isEnabled() ? theScale() * kPressedZoom : theScale();
        Ptr<engine::Action> zoom = engine::ScaleTo::create(kZoomSeconds, target * zoomFactor);
        zoom->setTag(kZoomActionTag);
        runAction(zoom);
    }
}

void MyButton::needsLayout() {
    if (!layoutReady) {
        return;
    }
    float w = getContentSize().width, h = getContentSize().height;
    if (backgroundSprite) {
        backgroundSprite->setVisible(false);
    }
    setBackgroundSprite(getBackgroundSpriteForState(isSelected() ? engine::kControlStateSelected
                                                                 : engine::kControlStateNormal));
    if (backgroundSprite) {
        backgroundSprite->setPosition(w / 2, h / 2);
    }

    float iconX = w / 2, labelX = w / 2;
    if (mySprite && myLabel) {
        if (arrowLayout) {
            iconX = w - kArrowInsetFromRight;
        } else {
            iconX = kIconBesideLabelX;
            labelX = kLabelBesideIconX;
        }
    }
    if (mySprite) {
        mySprite->setPosition(iconX, h / 2);
        // A disabled button fades its icon only if there is no label; with one, the icon stays
        // opaque and a TTF label fades instead.
        mySprite->setOpacity(isEnabled() || myLabel ? 255 : kDimmedOpacity);
    }
    if (myLabel) {
        myLabel->setPosition(labelX, h / 2);
        if (dynamic_cast<engine::TtfLabel*>(myLabel.get())) {
            myLabel->setOpacity(isEnabled() ? 255 : kDimmedOpacity);
        }
    }

    Size size = backgroundSprite ? backgroundSprite->boundingBox().size : Size();
    setContentSize(size);
    if (backgroundSprite) {
        backgroundSprite->setPosition(size.width / 2, size.height / 2);
        backgroundSprite->setVisible(true);
    }
}

bool MyButton::touchBegan(engine::Touch* touch) {
    // Without a background the button has no area; not even its centre point takes a touch.
    if (!backgroundSprite || !isTouchInside(touch) || !isEnabled() || !isVisible()) {
        return false;
    }
    totalMove = 0;
    setState(engine::kControlStateHighlighted);
    pushed = true;
    setHighlighted(true);
    sendEvent(engine::kControlEventTouchDown);
    return true;
}

void MyButton::touchMoved(engine::Touch* touch) {
    // Summed before any other test and never reduced, so a finger that wanders off and comes back
    // has still used up its allowance.
    totalMove += truncatedTravel(touch);
    if (!isEnabled() || !pushed || isSelected()) {
        if (isHighlighted()) {
            setHighlighted(false);
        }
        return;
    }
    bool inside = isTouchInside(touch);
    if (inside && !isHighlighted()) {
        setState(engine::kControlStateHighlighted);
        setHighlighted(true);
        sendEvent(engine::kControlEventTouchDragEnter);
    } else if (inside) {
        sendEvent(engine::kControlEventTouchDragInside);
    } else if (isHighlighted()) {
        setState(engine::kControlStateNormal);
        setHighlighted(false);
        sendEvent(engine::kControlEventTouchDragExit);
    } else {
        sendEvent(engine::kControlEventTouchDragOutside);
    }
}

void MyButton::touchEnded(engine::Touch* touch) {
    // The press is undone before the travel test, so a long drag also leaves the button released
    // and zooming back to its normal size.
    setState(engine::kControlStateNormal);
    pushed = false;
    setHighlighted(false);
    // Past the limit neither up event is sent, not even the outside one, and no click is heard.
    // The limit itself still passes: at scale 0.5, 25 is a tap and 26 is not.
    if (totalMove > kTapTravel * theScale()) {
        return;
    }
    if (isTouchInside(touch)) {
        TarnoUtil::PlayEffect("click", 1.0f);
        sendEvent(engine::kControlEventTouchUpInside);
    } else {
        sendEvent(engine::kControlEventTouchUpOutside);
    }
}

void MyButton::touchCancelled(engine::Touch*) {
    setState(engine::kControlStateNormal);
    pushed = false;
    setHighlighted(false);
    sendEvent(engine::kControlEventTouchCancel);
}

// Does nothing when there is no label or its node is not an engine::Label.
void MyButton::SetText(const std::string& text) {
    if (auto* label = dynamic_cast<engine::Label*>(myLabel.get())) {
        label->setString(text);
    }
}
