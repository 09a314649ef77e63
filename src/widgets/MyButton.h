#pragma once

#include "engine/Color.h"
#include "engine/Control.h"
#include "engine/NineSliceSprite.h"
#include "engine/Size.h"
#include "engine/Sprite.h"

#include <map>
#include <string>

// The game's push button: a stretchable background per state, an optional icon and label, a small
// zoom while pressed, "click" and the owner's handler when a tap ends on it. It claims and swallows
// touches at its own priority; a touch that travels too far is a drag, never a tap.
class MyButton : public engine::Control {
public:
    using BackgroundTable = std::map<unsigned, engine::Ptr<engine::NineSliceSprite>>;

    // The form every screen uses. images: one, two or four names separated by "|"; an empty icon,
    // text or font means none; width <= 0 keeps the image's own size. The handler gets up inside only.
    static engine::Ptr<MyButton> create(engine::Ref* target, engine::Control::Action action,
                                        const std::string& images, engine::Color3B colour,
                                        const std::string& iconImage, const std::string& text,
                                        const std::string& font, float fontSize, float width, float height,
                                        int touchPriority, bool fullScale);
    template <class T>
    static engine::Ptr<MyButton> create(T* target, void (T::*selector)(engine::Ref*, engine::ControlEvent),
                                        const std::string& images, engine::Color3B colour,
                                        const std::string& iconImage, const std::string& text,
                                        const std::string& font, float fontSize, float width, float height,
                                        int touchPriority, bool fullScale) {
        return create(
            target, [target, selector](engine::Ref* s, engine::ControlEvent e) { (target->*selector)(s, e); },
            images, colour, iconImage, text, font, fontSize, width, height, touchPriority, fullScale);
    }
    // For owners whose one menu handler takes only the sender.
    template <class T>
    static engine::Ptr<MyButton>
    create(T* target, void (T::*selector)(engine::Ref*), const std::string& images, engine::Color3B colour,
           const std::string& iconImage, const std::string& text, const std::string& font, float fontSize,
           float width, float height, int touchPriority, bool fullScale) {
        return create(
            target, [target, selector](engine::Ref* s, engine::ControlEvent) { (target->*selector)(s); },
            images, colour, iconImage, text, font, fontSize, width, height, touchPriority, fullScale);
    }
    // The label-and-sprite form; icon and label may be null.
    static engine::Ptr<MyButton> create(const std::string& images, engine::Color3B colour,
                                        engine::Sprite* icon, engine::Node* label, int touchPriority,
                                        bool arrowLayout, bool fullScale);

    virtual bool initWithLabelAndBackgroundSprite(const std::string& images, engine::Color3B colour,
                                                  engine::Sprite* icon, engine::Node* label,
                                                  int touchPriority, bool arrowLayout, bool fullScale);

    virtual engine::NineSliceSprite* getBackgroundSprite() const { return backgroundSprite.get(); }
    virtual void setBackgroundSprite(engine::NineSliceSprite* sprite);
    virtual engine::Sprite* getMySprite() const { return mySprite.get(); }
    virtual void setMySprite(engine::Sprite* sprite);
    virtual engine::Node* getMyLabel() const { return myLabel.get(); }
    virtual void setMyLabel(engine::Node* label);
    virtual engine::Size getPreferredSize() const { return preferredSize; }
    virtual void setPreferredSize(engine::Size size);
    virtual bool getZoomOnTouchDown() const { return zoomOnTouchDown; }
    virtual void setZoomOnTouchDown(bool zoom) { zoomOnTouchDown = zoom; }
    virtual const BackgroundTable& getBackgroundSpriteDispatchTable() const { return backgroundTable; }
    virtual void setBackgroundSpriteDispatchTable(const BackgroundTable& table);
    // The sprite for the state, or the normal state's when the state has none.
    virtual engine::NineSliceSprite* getBackgroundSpriteForState(unsigned state) const;
    virtual void setBackgroundSpriteForState(engine::NineSliceSprite* sprite, unsigned state);

    void setEnabled(bool enabled) override;
    void setSelected(bool selected) override;
    void setHighlighted(bool highlighted) override;
    void needsLayout() override;

    bool touchBegan(engine::Touch* touch) override;
    void touchMoved(engine::Touch* touch) override;
    void touchEnded(engine::Touch* touch) override;
    void touchCancelled(engine::Touch* touch) override;

    void SetText(const std::string& text);
    bool isPushed() const { return pushed; }
    float getZoomFactor() const { return zoomFactor; }
    void setZoomFactor(float factor) { zoomFactor = factor; }
    bool isArrowLayout() const { return arrowLayout; }
    bool isFullScale() const { return fullScale; }
    float getTotalMove() const { return totalMove; }
    engine::Color3B getTintColour() const { return colour; }

    // The tag of the running zoom action.
    static constexpr int kZoomActionTag = 0x200a;

private:
    float theScale() const;
    void sendEvent(engine::ControlEvent event) { sendActionsForControlEvents(event); }

    BackgroundTable backgroundTable;
    engine::Ptr<engine::NineSliceSprite> backgroundSprite;
    engine::Ptr<engine::Sprite> mySprite;
    engine::Ptr<engine::Node> myLabel;
    engine::Color3B colour = engine::Color3B::white();
    engine::Size preferredSize;
    int touchPriority = 0;
    bool arrowLayout = false;
    bool fullScale = false;
    bool zoomOnTouchDown = true;
    float zoomFactor = 1.0f;
    bool pushed = false;
    bool layoutReady = false;
    float totalMove = 0;
};
