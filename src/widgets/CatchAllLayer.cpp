/*
 * Makes a black sheet the size of the window that hears touches only between onEnter and onExit,
 * which add it to the dispatcher and remove it again. A touch-down runs the handler and is then
 * claimed.
 */
#include "widgets/CatchAllLayer.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "frame/FrameGlobals.h"
#include "frame/TarnoUtil.h"

using engine::Ptr;

Ptr<CatchAllLayer> CatchAllLayer::create(std::uint8_t opacity, SenderCallback handler) {
    Ptr<CatchAllLayer> layer = engine::make<CatchAllLayer>();
    // A one-pixel picture stretched over the window; it lives only in the shared folder.
    if (Ptr<engine::Texture> pixel =
            engine::TextureCache::instance().addImage(TarnoUtil::GetFilePath("pixel.png", MyScale))) {
        layer->setTexture(pixel);
    }
    layer->setPosition(Width / 2, Height / 2);
    layer->setScale(Width, Height);
    layer->setColor(engine::Color3B::black());
    layer->setOpacity(opacity);
    layer->handler = std::move(handler);
    return layer;
}

void CatchAllLayer::onEnter() {
    engine::Director::instance().getTouchDispatcher().addTargetedDelegate(this, kTouchPriority, true);
    Sprite::onEnter();
}

void CatchAllLayer::onExit() {
    engine::Director::instance().getTouchDispatcher().removeDelegate(this);
    Sprite::onExit();
}

bool CatchAllLayer::touchBegan(engine::Touch*) {
    if (!isVisible() || !handler) {
        return false;
    }
    // The handler may take this sheet down and drop the other references to it; this one keeps the
    // object alive until the call returns.
    Ptr<CatchAllLayer> keepAlive(this);
    handler(this);
    return true;
}
