#pragma once

#include "engine/Sprite.h"
#include "engine/TouchDelegate.h"
#include "widgets/SenderCallback.h"

#include <cstdint>

// The backdrop of a modal overlay: a black sheet over the whole window that claims, and swallows,
// every touch that reaches it and tells its owner at touch-down. Hidden or without a handler it
// claims nothing.
class CatchAllLayer : public engine::Sprite, public engine::TouchDelegate {
public:
    static engine::Ptr<CatchAllLayer> create(std::uint8_t opacity, SenderCallback handler);
    template <class T>
    static engine::Ptr<CatchAllLayer> create(std::uint8_t opacity, T* target,
                                             void (T::*selector)(engine::Ref*)) {
        return create(opacity, BindSender(target, selector));
    }

    bool touchBegan(engine::Touch* touch) override;
    void onEnter() override;
    void onExit() override;

    static constexpr int kTouchPriority = -1;

private:
    SenderCallback handler;
};
