/*
 * Shows one image and turns a short touch on it into a call of the handler. UpdateImage loads the
 * picture and works out assetRatio, which create and zoomTo multiply into the scale. While on
 * stage the sprite is registered with the touch dispatcher; touchBegan resets totalMove,
 * touchMoved adds to it and touchEnded compares it with the tap limit.
 */
#include "widgets/MySprite.h"

#include "engine/Director.h"
#include "engine/ScaleTo.h"
#include "engine/TextureCache.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

#include <algorithm>
#include <cmath>

using engine::Ptr;

namespace {

constexpr float kTapTravel = 50.0f;
constexpr float kTouchedZoom = 1.1f;
constexpr float kZoomSeconds = 0.2f;
constexpr std::uint8_t kDimmedOpacity = 30;

} // namespace

Ptr<MySprite> MySprite::create(SenderCallback handler, const std::string& image, float scale) {
    return create(std::move(handler), image, scale, scale, 1, true);
}

Ptr<MySprite> MySprite::create(SenderCallback handler, const std::string& image, float xScale, float yScale,
                               int touchPriority, bool zoomOnTouch) {
    Ptr<MySprite> sprite = engine::make<MySprite>();
    sprite->enabled = true;
    sprite->handler = std::move(handler);
    sprite->imageName = image;
    sprite->xScale = xScale;
    sprite->yScale = yScale;
    sprite->touchPriority = touchPriority;
    sprite->zoomOnTouch = zoomOnTouch;
    sprite->UpdateImage();
    // Has to follow UpdateImage, which computes assetRatio.
    sprite->setScale(xScale * sprite->assetRatio, yScale * sprite->assetRatio);
    sprite->dimWhenDisabled = false;
    return sprite;
}

void MySprite::UpdateImage() {
    float scale = std::max(xScale, yScale);
    Ptr<MyScaled> scaled = TarnoUtil::GetScaled(imageName, scale);
    if (Ptr<engine::Texture> texture = engine::TextureCache::instance().addImage(scaled->path)) {
        setTexture(texture);
    }
    if (dimWhenDisabled) {
        setOpacity(enabled ? 255 : kDimmedOpacity);
    }
    // If 0.5 is wanted and scaled->scale is 0.25, the ratio is 0.5 and create sets 0.5 * 0.5 =
    // 0.25. The test keeps a zero scale from dividing by zero.
    assetRatio = scale != 0 ? scaled->scale / scale : 1.0f;
}

void MySprite::setEnabled(bool on) {
    enabled = on;
    UpdateImage();
}

bool MySprite::containsTouchLocation(engine::Touch* touch) const {
    // boundingBox is in the parent's coordinates, so the touch is converted to those; without a
    // parent the location serves as it is.
    engine::Vec2 p =
        getParent() ? getParent()->convertToNodeSpace(touch->getLocation()) : touch->getLocation();
    return boundingBox().containsPoint(p);
}

void MySprite::onEnter() {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, touchPriority, true);
    Sprite::onEnter();
}

void MySprite::onExit() {
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    Sprite::onExit();
}

// Works from xScale and yScale, not the current scale, so interrupted zooms don't accumulate.
void MySprite::zoomTo(float factor) {
    stopActionByTag(kZoomActionTag);
    Ptr<engine::Action> zoom =
        engine::ScaleTo::create(kZoomSeconds, xScale * assetRatio * factor, yScale * assetRatio * factor);
    zoom->setTag(kZoomActionTag);
    runAction(zoom);
}

bool MySprite::touchBegan(engine::Touch* touch) {
    touchStart = touch->getLocation();
    if (!containsTouchLocation(touch) || !enabled) {
        return false;
    }
    totalMove = 0;
    if (zoomOnTouch) {
        zoomTo(kTouchedZoom);
    } else if (touchDownSelector) {
        touchDownSelector(this);
    }
    return true;
}

void MySprite::touchMoved(engine::Touch* touch) {
    engine::Vec2 delta = touch->getLocation() - touch->getPreviousLocation();
    totalMove += std::fabs(std::trunc(delta.x)) + std::fabs(std::trunc(delta.y));
}

void MySprite::touchEnded(engine::Touch*) {
    // The handler may drop the last reference to this sprite; this one keeps it alive until the
    // call returns.
    Ptr<MySprite> keepAlive(this);
    if (zoomOnTouch) {
        zoomTo(1.0f);
    }
    if (totalMove <= kTapTravel * MyScale) {
        TarnoUtil::PlayEffect("click", 1.0f);
        if (handler) {
            handler(this);
        }
    }
}
