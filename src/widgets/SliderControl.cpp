/*
 * Turns a finger's position into a whole number between two limits, and that number back into a
 * knob position. A press inside the touch area starts a drag; each move then goes through
 * setValueByX() to SetValue(), which clamps, moves the knob and tells the owner. InitWithFiles()
 * has to succeed first, because SetValue() uses the knob without checking it. The slider is
 * registered for touches from onEnter() to onExit().
 */
#include "widgets/SliderControl.h"

#include "engine/Director.h"
#include "engine/NineSliceSprite.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <algorithm>

using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

constexpr float kPanelWidth = 1000.0f, kPanelHeight = 500.0f;
// The finger may land this far beyond the track's ends and above or below its line.
constexpr float kTouchMarginX = 300.0f, kTouchAreaHeight = 200.0f;

} // namespace

Ptr<SliderControl> SliderControl::SliderWithFiles(const std::string& trackFile, const std::string& knobFile,
                                                  int min, int max, int value, SenderCallback callback) {
    Ptr<SliderControl> slider = engine::make<SliderControl>();
    if (!slider->InitWithFiles(trackFile, knobFile, min, max, value, std::move(callback))) {
        return nullptr;
    }
    return slider;
}

bool SliderControl::InitWithFiles(const std::string& trackFile, const std::string& knobFile, int min, int max,
                                  int v, SenderCallback cb) {
    trackSprite = TarnoUtil::GetScaledSprite(trackFile, MyScale, false);
    knobSprite = TarnoUtil::GetScaledSprite(knobFile, MyScale, false);
    if (!trackSprite || !knobSprite) {
        return false;
    }
    minValue = min;
    maxValue = max;
    callback = std::move(cb);

    if (Ptr<engine::NineSliceSprite> panel =
            TarnoUtil::GetScaled9Sprite("dialog_frame.png", MyScale, false, false)) {
        float a = TarnoUtil::GetScaleAdj(MyScale);
        panel->setPreferredSize(Size(kPanelWidth * a, kPanelHeight * a));
        panel->setPosition(0, 0);
        addChild(panel);
    }
    trackSprite->setPosition(0, 0);
    addChild(trackSprite);
    knobSprite->setPosition(0, 0);
    addChild(knobSprite);
    // The width as drawn, scale included. It must be known before SetValue(), which places the
    // knob by it.
    trackWidth = trackSprite->getContentSize().width * trackSprite->getScaleX();
    SetValue(v, false);
    return true;
}

void SliderControl::SetValue(int v, bool notify) {
    int before = value;
    // The inner max keeps the bounds in order, as std::clamp requires: a maximum below the minimum
    // pins the value to the minimum.
    value = std::clamp(v, minValue, std::max(minValue, maxValue));
    float span = static_cast<float>(maxValue - minValue);
    float fraction = span != 0 ? static_cast<float>(value - minValue) / span : 0.0f;
    // The track is centred on 0. With limits 0 and 10 and a track 200 wide, value 3 puts the knob
    // at (0.3 - 0.5) * 200 = -40.
    knobSprite->setPositionX((fraction - 0.5f) * trackWidth);
    // Compared after clamping, so dragging within one step or past an end does not call the owner
    // again.
    if (notify && callback && value != before) {
        callback(this);
    }
}

void SliderControl::setValueByX(float x) {
    float half = trackWidth / 2;
    x = std::clamp(x, -half, half);
    float fraction = trackWidth != 0 ? (x + half) / trackWidth : 0.0f;
    // The cast drops the fraction: with limits 0 and 10 and a track 200 wide, x = 50 gives 7.5 and
    // so value 7.
    SetValue(minValue + static_cast<int>(fraction * static_cast<float>(maxValue - minValue)), true);
}

bool SliderControl::containsPoint(Vec2 point) const {
    Vec2 p = convertToNodeSpace(point);
    float halfWidth = (trackWidth + kTouchMarginX * MyScale) / 2;
    float halfHeight = kTouchAreaHeight * MyScale / 2;
    return p.x >= -halfWidth && p.x <= halfWidth && p.y >= -halfHeight && p.y <= halfHeight;
}

Vec2 SliderControl::getTouchPoint(engine::Touch* touch) const {
    return touch->getLocation();
}

void SliderControl::onEnter() {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
    Node::onEnter();
}

void SliderControl::onExit() {
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    Node::onExit();
}

bool SliderControl::touchBegan(engine::Touch* touch) {
    if (!isVisible() || !containsPoint(getTouchPoint(touch))) {
        return false;
    }
    // A press only starts the drag; the value waits for the first move.
    dragging = true;
    return true;
}

void SliderControl::touchMoved(engine::Touch* touch) {
    if (isVisible() && dragging) {
        setValueByX(convertToNodeSpace(getTouchPoint(touch)).x);
    }
}
