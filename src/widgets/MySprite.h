#pragma once

#include "engine/Sprite.h"
#include "engine/TouchDelegate.h"
#include "engine/Vec2.h"
#include "widgets/SenderCallback.h"

#include <string>

// The game's image button: one picture that grows while touched and calls its owner when the finger
// lifts after little travel, wherever it lifts. It takes touches even while hidden, never while
// disabled.
class MySprite : public engine::Sprite, public engine::TouchDelegate {
public:
    // Touch priority 1, zoom on.
    static engine::Ptr<MySprite> create(SenderCallback handler, const std::string& image, float scale);
    static engine::Ptr<MySprite> create(SenderCallback handler, const std::string& image, float xScale,
                                        float yScale, int touchPriority, bool zoomOnTouch);
    template <class T>
    static engine::Ptr<MySprite> create(T* target, void (T::*selector)(engine::Ref*),
                                        const std::string& image, float scale) {
        return create(BindSender(target, selector), image, scale);
    }
    template <class T>
    static engine::Ptr<MySprite> create(T* target, void (T::*selector)(engine::Ref*),
                                        const std::string& image, float xScale, float yScale,
                                        int touchPriority, bool zoomOnTouch) {
        return create(BindSender(target, selector), image, xScale, yScale, touchPriority, zoomOnTouch);
    }

    // Loads the image for the current scale and applies the dimming rule.
    void UpdateImage();
    void setEnabled(bool enabled);
    bool getEnabled() const { return enabled; }
    void setDimWhenDisabled(bool dim) { dimWhenDisabled = dim; }
    bool getDimWhenDisabled() const { return dimWhenDisabled; }
    // Called at touch-down on a sprite that does not zoom.
    void setTouchDownHandler(SenderCallback handler) { touchDownSelector = std::move(handler); }
    void setImageName(const std::string& name) { imageName = name; }
    const std::string& getImageName() const { return imageName; }
    float getAssetRatio() const { return assetRatio; }
    float getTotalMove() const { return totalMove; }
    engine::Vec2 getTouchStart() const { return touchStart; }
    bool containsTouchLocation(engine::Touch* touch) const;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch*) override {}
    void onEnter() override;
    void onExit() override;

    static constexpr int kZoomActionTag = 0x200b;

private:
    void zoomTo(float factor);

    std::string imageName;
    float xScale = 1, yScale = 1;
    float assetRatio = 1;
    bool enabled = true;
    bool dimWhenDisabled = false;
    SenderCallback handler;
    SenderCallback touchDownSelector;
    int touchPriority = 1;
    bool zoomOnTouch = true;
    engine::Vec2 touchStart;
    float totalMove = 0;
};
